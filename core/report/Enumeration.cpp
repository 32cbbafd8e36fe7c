#include "report/Enumeration.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include <dirent.h>
#include <sys/stat.h>

#include "metadata/Extensions.h"

namespace {

// A folder's identity, whatever the path that reached it.
struct IdDossier {
  dev_t peripherique;
  ino_t inode;
  bool operator==(const IdDossier&) const = default;
};

// Closes the folder on every path.
class LectureDossier {
public:
  explicit LectureDossier(const std::string& chemin) : dir_(::opendir(chemin.c_str())) {}
  ~LectureDossier() {
    if (dir_ != nullptr) ::closedir(dir_);
  }
  LectureDossier(const LectureDossier&) = delete;
  LectureDossier& operator=(const LectureDossier&) = delete;

  DIR* Dir() const { return dir_; }

private:
  DIR* dir_;
};

enum class Genre { kFichier, kDossier };

Genre GenreEntree(const std::string& dossier, const dirent& entree) {
  switch (entree.d_type) {
    case DT_DIR:
      return Genre::kDossier;
    case DT_REG:
      return Genre::kFichier;
    default: {
      // a link (followed, so that a link to a folder is a folder) or a file system that
      // does not give the kind in the listing
      struct stat etat {};
      const std::string chemin = dossier + entree.d_name;
      if (::stat(chemin.c_str(), &etat) == 0 && S_ISDIR(etat.st_mode)) return Genre::kDossier;
      return Genre::kFichier;
    }
  }
}

// The walk, shared by the list in walk order and the list grouped by folder: the receiver is
// told of each folder that is read (Entrer, which returns the folder's handle for the images
// found in it) and of each image.
template <class Recepteur>
void Parcourir(std::string& dossier, bool recursif, Recepteur& recepteur,
               const SignalerDossierIllisible& signaler, std::vector<IdDossier>& chemin) {
  const LectureDossier lecture(dossier);
  if (lecture.Dir() == nullptr) {
    if (signaler) signaler(dossier);
    return;
  }
  struct stat etat {};
  if (::fstat(::dirfd(lecture.Dir()), &etat) != 0) {
    if (signaler) signaler(dossier);
    return;
  }
  const IdDossier id{etat.st_dev, etat.st_ino};
  // a link back to a folder already on the way down would make the scan endless
  if (std::find(chemin.begin(), chemin.end(), id) != chemin.end()) return;
  chemin.push_back(id);

  const auto dossierLu = recepteur.Entrer(dossier);
  while (const dirent* entree = ::readdir(lecture.Dir())) {
    const std::string_view nom = entree->d_name;
    if (nom.empty() || nom.front() == '.') continue;
    if (GenreEntree(dossier, *entree) == Genre::kDossier) {
      if (recursif) {
        // one path text for the whole walk, lengthened on the way down and cut back after
        const std::size_t taille = dossier.size();
        dossier.append(nom).push_back('/');
        Parcourir(dossier, true, recepteur, signaler, chemin);
        dossier.resize(taille);
      }
    } else if (EstTypeImage(nom)) {
      recepteur.Image(dossierLu, dossier, nom);
    }
  }
  chemin.pop_back();
}

// ParcourirDossier's receiver: one record per image, in walk order.
class AjoutEnOrdreDeParcours {
public:
  explicit AjoutEnOrdreDeParcours(std::vector<TEnrNCI>& liste) : liste_(liste) {}
  int Entrer(const std::string& /*dossier*/) { return 0; }
  void Image(int /*dossierLu*/, const std::string& dossier, std::string_view nom) {
    liste_.push_back(TEnrNCI{dossier, std::string(nom)});
  }

private:
  std::vector<TEnrNCI>& liste_;
};

// The images of one folder read, before the list is laid out: the folder's path once, not
// once per image.
struct GroupeDossier {
  std::string chemin;
  std::vector<std::string> noms;
};

// ListerImages' receiver: one group per folder read.
class GroupementParDossier {
public:
  std::size_t Entrer(const std::string& dossier) {
    groupes_.push_back(GroupeDossier{dossier, {}});
    return groupes_.size() - 1;
  }
  void Image(std::size_t dossierLu, const std::string& /*dossier*/, std::string_view nom) {
    groupes_[dossierLu].noms.emplace_back(nom);
  }
  std::vector<GroupeDossier>& Groupes() { return groupes_; }

private:
  std::vector<GroupeDossier> groupes_;
};

// The bytes of the key Chemin + character 1 + Nom, without building it.
class Cle {
public:
  Cle(std::string_view chemin, std::string_view nom) : chemin_(chemin), nom_(nom) {}
  std::size_t Taille() const { return chemin_.size() + 1 + nom_.size(); }
  std::uint8_t operator[](std::size_t i) const {
    if (i < chemin_.size()) return static_cast<std::uint8_t>(chemin_[i]);
    if (i == chemin_.size()) return kSeparateurCle;
    return static_cast<std::uint8_t>(nom_[i - chemin_.size() - 1]);
  }

  // below every byte of a file name, so that a folder's own files sort first
  static constexpr std::uint8_t kSeparateurCle = 1;

private:
  std::string_view chemin_;
  std::string_view nom_;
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

void ParcourirDossier(const std::string& dossier, bool recursif, std::vector<TEnrNCI>& liste,
                      const SignalerDossierIllisible& signaler) {
  // no folder chosen: nothing to list
  if (dossier.empty()) return;
  std::string chemin = dossier;
  std::vector<IdDossier> descente;
  AjoutEnOrdreDeParcours ajout(liste);
  Parcourir(chemin, recursif, ajout, signaler, descente);
}

int ComparerNCI(const TEnrNCI& a, const TEnrNCI& b) {
  return ComparerCles(a.Chemin, a.Nom, b.Chemin, b.Nom);
}

std::vector<TEnrNCI> ListerImages(const std::string& dossier, bool recursif,
                                  const SignalerDossierIllisible& signaler) {
  std::vector<TEnrNCI> liste;
  // no folder chosen: nothing to list
  if (dossier.empty()) return liste;
  std::string chemin = dossier;
  std::vector<IdDossier> descente;
  GroupementParDossier groupement;
  Parcourir(chemin, recursif, groupement, signaler, descente);
  if (TrierParGroupes(groupement.Groupes(), liste)) return liste;

  liste.clear();
  for (GroupeDossier& g : groupement.Groupes()) {
    for (std::string& nom : g.noms) liste.push_back(TEnrNCI{g.chemin, std::move(nom)});
  }
  std::sort(liste.begin(), liste.end(),
            [](const TEnrNCI& a, const TEnrNCI& b) { return ComparerNCI(a, b) < 0; });
  return liste;
}
