#include "report/Enumeration.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <unordered_set>

#include <dirent.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include "metadata/Descripteurs.h"
#include "metadata/Extensions.h"
#include "metadata/SystemesPseudo.h"

namespace {

// A folder's identity, whatever the path that reached it.
struct IdDossier {
  dev_t peripherique;
  ino_t inode;
  bool operator==(const IdDossier&) const = default;
};

struct HachageIdDossier {
  std::size_t operator()(const IdDossier& id) const {
    return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(id.inode) * 0x9E3779B97F4A7C15u ^
                                      static_cast<std::uint64_t>(id.peripherique));
  }
};

// Closes the folder on every path. A folder is not lost to a shortage of descriptors, which
// the readers give back as they go: its opening waits for them.
class LectureDossier {
public:
  explicit LectureDossier(const std::string& chemin) {
    EssayerMalgrePenurie([&] { return (FDir = ::opendir(chemin.c_str())) != nullptr; });
  }
  ~LectureDossier() {
    if (FDir == nullptr) return;
    ::closedir(FDir);
    SignalerDescripteurRendu();
  }
  LectureDossier(const LectureDossier&) = delete;
  LectureDossier& operator=(const LectureDossier&) = delete;

  DIR* Dir() const { return FDir; }

private:
  DIR* FDir = nullptr;
};

enum class Genre { kFichier, kDossier, kLienDossier };

bool EstDossierAuBout(const std::string& chemin) {
  struct stat etat {};
  return ::stat(chemin.c_str(), &etat) == 0 && S_ISDIR(etat.st_mode);
}

Genre GenreEntree(const std::string& dossier, const dirent& entree) {
  switch (entree.d_type) {
    case DT_DIR:
      return Genre::kDossier;
    case DT_REG:
      return Genre::kFichier;
    case DT_LNK:
      // a link to a folder is a folder, reached through a link
      return EstDossierAuBout(dossier + entree.d_name) ? Genre::kLienDossier : Genre::kFichier;
    default: {
      // a file system that does not give the kind in the listing
      const std::string chemin = dossier + entree.d_name;
      struct stat etat {};
      if (::lstat(chemin.c_str(), &etat) != 0) return Genre::kFichier;
      if (S_ISDIR(etat.st_mode)) return Genre::kDossier;
      if (S_ISLNK(etat.st_mode) && EstDossierAuBout(chemin)) return Genre::kLienDossier;
      return Genre::kFichier;
    }
  }
}

// The devices mounted as devtmpfs, from the mount table. devtmpfs gives the magic number of
// tmpfs, where a user may well keep images, so only the mount table tells them apart; without
// it (no /proc), none is known.
std::vector<dev_t> PeripheriquesDevtmpfs() {
  std::vector<dev_t> peripheriques;
  std::ifstream montages;
  EssayerMalgrePenurie([&] {
    montages.open("/proc/self/mountinfo");
    return montages.is_open();
  });
  std::string ligne;
  while (std::getline(montages, ligne)) {
    // "id parent major:minor root point options [optional fields...] - type source options"
    std::istringstream champs(ligne);
    std::string id, parent, numeros, champ;
    champs >> id >> parent >> numeros;
    while (champs >> champ && champ != "-") {
    }
    std::string type;
    champs >> type;
    unsigned majeur = 0;
    unsigned mineur = 0;
    if (type == "devtmpfs" && std::sscanf(numeros.c_str(), "%u:%u", &majeur, &mineur) == 2) {
      peripheriques.push_back(makedev(majeur, mineur));
    }
  }
  return peripheriques;
}

// The images of one folder read, before the list is laid out: the folder's path once, not
// once per image.
struct GroupeDossier {
  std::string chemin;
  std::vector<std::string> noms;
};

// One listing's walk. Each folder is read once, whatever the links that lead to it: the
// folders below the listed one are walked first, and the links to folders only after, so that
// a folder reached both ways keeps its own path; links wait in byte order of their path,
// round after round, so that the same tree always gives the same list.
//
// A folder is read whole before its sub-folders, which are then walked in the order of their
// paths: the folders thus come in the order of the list, each told to `publier` once read,
// until a link to a folder (whose images will come later, in the middle of the list) or a
// sub-folder name that begins with character 1 (which sorts among its parent's images).
class Parcours {
public:
  Parcours(const TOptionsListe& options, std::function<void(GroupeDossier&)> publier)
      : FOptions(options), FPublier(std::move(publier)) {}

  std::vector<GroupeDossier>& Lister(const std::string& racine) {
    std::string chemin = racine;
    Parcourir(chemin, nullptr);
    while (!FLiens.empty() && !Arrete()) {
      std::vector<std::string> tour = std::move(FLiens);
      FLiens.clear();
      std::sort(tour.begin(), tour.end());
      for (std::string& lien : tour) {
        if (Arrete()) break;
        Parcourir(lien, nullptr);
      }
    }
    return FGroupes;
  }

private:
  // Progress is also told within a huge folder, every so many entries.
  static constexpr std::size_t kEntreesEntreProgressions = 1024;

  bool Arrete() const {
    return FOptions.arret != nullptr && FOptions.arret->load(std::memory_order_relaxed);
  }

  void Progression() const {
    if (FOptions.progression) FOptions.progression(FNbDossiers, FNbImages);
  }

  // The file system's type is asked only on a change of device (peripheriqueParent: the
  // device of the folder above, none for the listed folder and a link's end).
  bool EstPseudo(int fd, dev_t peripherique, const dev_t* peripheriqueParent) {
    if (peripheriqueParent != nullptr && *peripheriqueParent == peripherique) return false;
    struct statfs systeme {};
    if (::fstatfs(fd, &systeme) != 0) return false;
    const auto type = static_cast<std::uint32_t>(systeme.f_type);
    if (EstTypePseudo(type)) return true;
    if (type != TMPFS_MAGIC) return false;
    if (!FDevtmpfs) FDevtmpfs = PeripheriquesDevtmpfs();
    return std::find(FDevtmpfs->begin(), FDevtmpfs->end(), peripherique) != FDevtmpfs->end();
  }

  // A folder's entries: its images into its group, its sub-folders' names returned, its
  // links to folders kept for later. False when the folder is not to be walked.
  bool LireDossier(const std::string& dossier, const dev_t* peripheriqueParent, dev_t& peripherique,
                   std::vector<std::string>& sousDossiers) {
    const LectureDossier lecture(dossier);
    struct stat etat {};
    if (lecture.Dir() == nullptr || ::fstat(::dirfd(lecture.Dir()), &etat) != 0) {
      const int erreur = errno;
      if (FOptions.signaler) FOptions.signaler(dossier, erreur);
      return false;
    }
    if (!FVus.insert(IdDossier{etat.st_dev, etat.st_ino}).second) return false;
    if (EstPseudo(::dirfd(lecture.Dir()), etat.st_dev, peripheriqueParent)) return false;
    peripherique = etat.st_dev;

    FGroupes.push_back(GroupeDossier{dossier, {}});
    std::size_t nbEntrees = 0;
    for (;;) {
      // readdir tells a failure from the end of the folder only through errno
      errno = 0;
      const dirent* entree = ::readdir(lecture.Dir());
      if (entree == nullptr) {
        const int erreur = errno;
        if (erreur != 0 && FOptions.signaler) FOptions.signaler(dossier, erreur);
        break;
      }
      if (++nbEntrees % kEntreesEntreProgressions == 0) Progression();
      if (Arrete()) return false;
      const std::string_view nom = entree->d_name;
      if (nom.empty() || nom.front() == '.') continue;
      switch (GenreEntree(dossier, *entree)) {
        case Genre::kDossier:
          if (FOptions.recursif) sousDossiers.emplace_back(nom);
          break;
        case Genre::kLienDossier:
          if (FOptions.recursif) {
            FLiens.push_back(dossier + std::string(nom) + '/');
            FEnOrdre = false;
          }
          break;
        case Genre::kFichier:
          if (EstTypeImage(nom, FOptions.formatsRecents)) {
            FGroupes.back().noms.emplace_back(nom);
            ++FNbImages;
          }
          break;
      }
    }
    return true;
  }

  // dossier: one path text for the whole walk, lengthened on the way down and cut back after.
  void Parcourir(std::string& dossier, const dev_t* peripheriqueParent) {
    if (Arrete()) return;
    dev_t peripherique{};
    std::vector<std::string> sousDossiers;
    // the folder is closed before its sub-folders are opened
    if (!LireDossier(dossier, peripheriqueParent, peripherique, sousDossiers)) return;
    ++FNbDossiers;
    Progression();
    // in the order of their paths, whose names end with "/": "a b/" before "a/"
    const auto avecBarre = [](const std::string& a, const std::string& b) {
      const std::size_t n = std::min(a.size(), b.size());
      const int c = a.compare(0, n, b, 0, n);
      if (c != 0 || a.size() == b.size()) return c < 0;
      return a.size() < b.size() ? '/' < static_cast<unsigned char>(b[n]) : static_cast<unsigned char>(a[n]) < '/';
    };
    std::sort(sousDossiers.begin(), sousDossiers.end(), avecBarre);
    if (!sousDossiers.empty() && sousDossiers.front().front() == '\x01') FEnOrdre = false;
    if (FEnOrdre && FPublier) FPublier(FGroupes.back());
    for (const std::string& nom : sousDossiers) {
      const std::size_t taille = dossier.size();
      dossier.append(nom).push_back('/');
      Parcourir(dossier, &peripherique);
      dossier.resize(taille);
    }
  }

  const TOptionsListe& FOptions;
  const std::function<void(GroupeDossier&)> FPublier;
  std::vector<GroupeDossier> FGroupes;
  std::unordered_set<IdDossier, HachageIdDossier> FVus;
  std::vector<std::string> FLiens;
  std::optional<std::vector<dev_t>> FDevtmpfs;
  std::size_t FNbDossiers = 0;
  std::size_t FNbImages = 0;
  bool FEnOrdre = true;  // every folder so far came in the order of the list
};

// The bytes of the key Chemin + character 1 + Nom, without building it.
class Cle {
public:
  Cle(std::string_view chemin, std::string_view nom) : FChemin(chemin), FNom(nom) {}
  std::size_t Taille() const { return FChemin.size() + 1 + FNom.size(); }
  std::uint8_t operator[](std::size_t i) const {
    if (i < FChemin.size()) return static_cast<std::uint8_t>(FChemin[i]);
    if (i == FChemin.size()) return kSeparateurCle;
    return static_cast<std::uint8_t>(FNom[i - FChemin.size() - 1]);
  }

  // below every byte of a file name, so that a folder's own files sort first
  static constexpr std::uint8_t kSeparateurCle = 1;

private:
  std::string_view FChemin;
  std::string_view FNom;
};

// ComparerNCI on the parts of the two keys.
int ComparerCles(std::string_view cheminA, std::string_view nomA, std::string_view cheminB,
                 std::string_view nomB) {
  const auto signe = [](int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); };
  // most comparisons of a sort are between files of one folder, or settle within the
  // folders' common length: byte comparisons of whole texts (unsigned, as the key asks)
  if (cheminA == cheminB) return signe(nomA.compare(nomB));
  const std::size_t commun = std::min(cheminA.size(), cheminB.size());
  const int c = cheminA.substr(0, commun).compare(cheminB.substr(0, commun));
  if (c != 0) return signe(c);
  const Cle ca(cheminA, nomA);
  const Cle cb(cheminB, nomB);
  const std::size_t n = std::min(ca.Taille(), cb.Taille());
  for (std::size_t i = commun; i < n; ++i) {
    if (ca[i] != cb[i]) return ca[i] < cb[i] ? -1 : 1;
  }
  if (ca.Taille() == cb.Taille()) return 0;
  return ca.Taille() < cb.Taille() ? -1 : 1;
}

// Whether a + character 1 is the start of b + character 1 (equal texts included).
bool PrefixeDeCle(std::string_view a, std::string_view b) {
  if (b.size() < a.size() || b.substr(0, a.size()) != a) return false;
  return b.size() == a.size() || static_cast<std::uint8_t>(b[a.size()]) == Cle::kSeparateurCle;
}

// A name's place among its folder's names. The first eight bytes as a number order as the
// bytes do (unsigned, the first byte highest), and the zeros after a shorter name put it
// before the longer names that it begins, since a name holds no byte 0; only names whose
// first eight bytes are the same are compared as texts.
struct RangNom {
  std::uint64_t debut;
  std::string* nom;
};

std::uint64_t HuitPremiersOctets(std::string_view nom) {
  std::uint64_t debut = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    debut = (debut << 8) | (i < nom.size() ? static_cast<std::uint8_t>(nom[i]) : 0u);
  }
  return debut;
}

// rangs: the names in the order of a plain byte comparison of whole names.
void OrdonnerNoms(std::vector<std::string>& noms, std::vector<RangNom>& rangs) {
  rangs.clear();
  for (std::string& nom : noms) rangs.push_back(RangNom{HuitPremiersOctets(nom), &nom});
  std::sort(rangs.begin(), rangs.end(), [](const RangNom& a, const RangNom& b) {
    if (a.debut != b.debut) return a.debut < b.debut;
    return *a.nom < *b.nom;
  });
}

// The sorted list laid out from folder groups, without sorting the records one against
// another.
//
// Every key of a group starts with P = Chemin + character 1. Within a group the keys thus
// compare as the names do, and a plain byte comparison of the names sorts the group. Between
// two groups whose P differ at some byte, every key of one compares with every key of the
// other at that byte, whatever the names: the groups stay whole in the sorted list, in the
// order of their P. That fails only when one P is the start of another, which needs a
// folder path with "/" followed by character 1 (a folder name beginning with it), or one
// folder read twice: then the caller sorts the records whole. Sorted by P, a P that is the
// start of another is also the start of the one that follows it, so comparing neighbours
// finds every such case. Two records with equal keys are equal field by field (a name holds
// no "/"), so the list is the very one a sort of all records by ComparerNCI would give.
bool TrierParGroupes(std::vector<GroupeDossier>& groupes, std::vector<TEnrNCI>& liste) {
  // a folder without images puts nothing in the list, and must not stop the grouped sort
  std::erase_if(groupes, [](const GroupeDossier& g) { return g.noms.empty(); });
  std::sort(groupes.begin(), groupes.end(), [](const GroupeDossier& a, const GroupeDossier& b) {
    return ComparerCles(a.chemin, {}, b.chemin, {}) < 0;
  });
  for (std::size_t i = 1; i < groupes.size(); ++i) {
    if (PrefixeDeCle(groupes[i - 1].chemin, groupes[i].chemin)) return false;
  }
  std::size_t total = 0;
  for (const GroupeDossier& g : groupes) total += g.noms.size();
  liste.reserve(total);
  std::vector<RangNom> rangs;
  for (GroupeDossier& g : groupes) {
    OrdonnerNoms(g.noms, rangs);
    const std::size_t dernier = rangs.size() - 1;
    for (std::size_t i = 0; i < dernier; ++i) liste.push_back(TEnrNCI{g.chemin, std::move(*rangs[i].nom)});
    liste.push_back(TEnrNCI{std::move(g.chemin), std::move(*rangs[dernier].nom)});
    // given back at once, the group's memory serves the copies of the next folders' paths
    g.noms = std::vector<std::string>();
  }
  return true;
}

}  // namespace

int ComparerNCI(const TEnrNCI& a, const TEnrNCI& b) {
  return ComparerCles(a.Chemin, a.Nom, b.Chemin, b.Nom);
}

std::vector<TEnrNCI> ListerImages(const std::string& dossier, const TOptionsListe& options) {
  std::vector<TEnrNCI> liste;
  // no folder chosen: nothing to list
  if (dossier.empty()) return liste;
  // The folders that come in the list's order are handed on as they are read, their names
  // moved out: they are the start of the list, so the rest is the sorted list of the others.
  std::vector<RangNom> rangs;
  const auto publier = [&](GroupeDossier& g) {
    if (g.noms.empty()) return;
    OrdonnerNoms(g.noms, rangs);
    liste.clear();
    for (const RangNom& r : rangs) liste.push_back(TEnrNCI{g.chemin, std::move(*r.nom)});
    g.noms.clear();
    options.recevoir(liste);
    liste.clear();
  };
  Parcours parcours(options, options.recevoir ? std::function<void(GroupeDossier&)>(publier) : nullptr);
  std::vector<GroupeDossier>& groupes = parcours.Lister(dossier);
  if (!TrierParGroupes(groupes, liste)) {
    liste.clear();
    for (GroupeDossier& g : groupes) {
      for (std::string& nom : g.noms) liste.push_back(TEnrNCI{g.chemin, std::move(nom)});
    }
    std::sort(liste.begin(), liste.end(),
              [](const TEnrNCI& a, const TEnrNCI& b) { return ComparerNCI(a, b) < 0; });
  }
  if (!options.recevoir) return liste;
  if (!liste.empty()) options.recevoir(liste);
  return {};
}
