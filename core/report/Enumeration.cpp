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

void Parcourir(const std::string& dossier, bool recursif, std::vector<TEnrNCI>& liste,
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

  while (const dirent* entree = ::readdir(lecture.Dir())) {
    const std::string_view nom = entree->d_name;
    if (nom.empty() || nom.front() == '.') continue;
    if (GenreEntree(dossier, *entree) == Genre::kDossier) {
      if (recursif) Parcourir(dossier + std::string(nom) + "/", true, liste, signaler, chemin);
    } else if (EstTypeImage(nom)) {
      liste.push_back(TEnrNCI{dossier, std::string(nom)});
    }
  }
  chemin.pop_back();
}

// The bytes of the key Chemin + character 1 + Nom, without building it.
class Cle {
public:
  explicit Cle(const TEnrNCI& enr) : chemin_(enr.Chemin), nom_(enr.Nom) {}
  std::size_t Taille() const { return chemin_.size() + 1 + nom_.size(); }
  std::uint8_t operator[](std::size_t i) const {
    if (i < chemin_.size()) return static_cast<std::uint8_t>(chemin_[i]);
    if (i == chemin_.size()) return kSeparateurCle;
    return static_cast<std::uint8_t>(nom_[i - chemin_.size() - 1]);
  }

private:
  // below every byte of a file name, so that a folder's own files sort first
  static constexpr std::uint8_t kSeparateurCle = 1;
  std::string_view chemin_;
  std::string_view nom_;
};

}  // namespace

void ParcourirDossier(const std::string& dossier, bool recursif, std::vector<TEnrNCI>& liste,
                      const SignalerDossierIllisible& signaler) {
  // no folder chosen: nothing to list
  if (dossier.empty()) return;
  std::vector<IdDossier> chemin;
  Parcourir(dossier, recursif, liste, signaler, chemin);
}

int ComparerNCI(const TEnrNCI& a, const TEnrNCI& b) {
  const auto signe = [](int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); };
  // most comparisons of a sort are between files of one folder, or settle within the
  // folders' common length: byte comparisons of whole texts (unsigned, as the key asks)
  if (a.Chemin == b.Chemin) return signe(a.Nom.compare(b.Nom));
  const std::size_t commun = std::min(a.Chemin.size(), b.Chemin.size());
  const int c = std::string_view(a.Chemin).substr(0, commun).compare(std::string_view(b.Chemin).substr(0, commun));
  if (c != 0) return signe(c);
  const Cle ca(a);
  const Cle cb(b);
  const std::size_t n = std::min(ca.Taille(), cb.Taille());
  for (std::size_t i = commun; i < n; ++i) {
    if (ca[i] != cb[i]) return ca[i] < cb[i] ? -1 : 1;
  }
  if (ca.Taille() == cb.Taille()) return 0;
  return ca.Taille() < cb.Taille() ? -1 : 1;
}

std::vector<TEnrNCI> ListerImages(const std::string& dossier, bool recursif,
                                  const SignalerDossierIllisible& signaler) {
  std::vector<TEnrNCI> liste;
  ParcourirDossier(dossier, recursif, liste, signaler);
  std::sort(liste.begin(), liste.end(),
            [](const TEnrNCI& a, const TEnrNCI& b) { return ComparerNCI(a, b) < 0; });
  return liste;
}
