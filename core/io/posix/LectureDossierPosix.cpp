/*
 * Lists one folder through a directory stream and sorts out entries and whole file systems for a
 * walk. The constructor opens the stream and takes the folder's device and inode; Suivante then
 * moves to an entry, and Genre classifies that same entry, so it may only follow a Suivante that
 * returned true. EstPseudo works on the open stream too, comparing its device with the parent's
 * before asking for the file system's type.
 */
#include "io/LectureDossier.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <dirent.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "io/Descripteurs.h"
#include "io/SystemesPseudo.h"

namespace {

DIR* Dir(void* dossier) { return static_cast<DIR*>(dossier); }

// stat follows links, so a link to a folder answers true and a broken one false.
bool EstDossierAuBout(const std::string& chemin) {
  struct stat etat {};
  return ::stat(chemin.c_str(), &etat) == 0 && S_ISDIR(etat.st_mode);
}

// The devices mounted as devtmpfs, from the mount table. devtmpfs gives the magic number of
// tmpfs, so only the mount table tells them apart; without it (no /proc), none is known.
std::vector<std::uint64_t> PeripheriquesDevtmpfs() {
  std::vector<std::uint64_t> peripheriques;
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
    // The optional fields vary in number, so the type is found as the word after the lone "-": in
    // "25 1 0:6 / /dev rw shared:2 - devtmpfs udev rw", numeros is "0:6" and the device makedev(0,
    // 6).
    while (champs >> champ && champ != "-") {
    }
    std::string type;
    champs >> type;
    unsigned majeur = 0;
    unsigned mineur = 0;
    if (type == "devtmpfs" && std::sscanf(numeros.c_str(), "%u:%u", &majeur, &mineur) == 2) {
      peripheriques.push_back(static_cast<std::uint64_t>(makedev(majeur, mineur)));
    }
  }
  return peripheriques;
}

}  // namespace

TLectureDossier::TLectureDossier(const std::string& chemin) {
  DIR* dir = nullptr;
  EssayerMalgrePenurie([&] { return (dir = ::opendir(chemin.c_str())) != nullptr; });
  FDossier = dir;
  struct stat etat {};
  // If fstat fails, the stream is already in FDossier and the destructor still closes it.
  if (dir == nullptr || ::fstat(::dirfd(dir), &etat) != 0) {
    FErreur = errno;
    return;
  }
  FId = TIdDossier{static_cast<std::uint64_t>(etat.st_dev), static_cast<std::uint64_t>(etat.st_ino)};
}

TLectureDossier::~TLectureDossier() {
  if (FDossier == nullptr) return;
  ::closedir(Dir(FDossier));
  SignalerDescripteurRendu();
}

bool TLectureDossier::Suivante(std::string_view& nom, int& erreur) {
  // readdir tells a failure from the end of the folder only through errno
  errno = 0;
  const dirent* entree = ::readdir(Dir(FDossier));
  FEntree = entree;
  if (entree == nullptr) {
    erreur = errno;
    return false;
  }
  // A view into the stream's own entry: the next readdir may overwrite it.
  nom = entree->d_name;
  return true;
}

TGenreEntree TLectureDossier::Genre(const std::string& dossier) const {
  const dirent& entree = *static_cast<const dirent*>(FEntree);
  switch (entree.d_type) {
    case DT_DIR: return TGenreEntree::kDossier;
    case DT_REG: return TGenreEntree::kFichier;
    case DT_LNK: return EstDossierAuBout(dossier + entree.d_name) ? TGenreEntree::kLienDossier : TGenreEntree::kFichier;
    default: {
      // a file system that does not give the kind in the listing
      const std::string chemin = dossier + entree.d_name;
      struct stat etat {};
      // An entry that lstat cannot look at counts as a file, as does a link leading to no folder.
      if (::lstat(chemin.c_str(), &etat) != 0) return TGenreEntree::kFichier;
      if (S_ISDIR(etat.st_mode)) return TGenreEntree::kDossier;
      if (S_ISLNK(etat.st_mode) && EstDossierAuBout(chemin)) return TGenreEntree::kLienDossier;
      return TGenreEntree::kFichier;
    }
  }
}

bool TSystemesDuParcours::EstPseudo(const TLectureDossier& dossier, const std::uint64_t* peripheriqueParent) {
  const std::uint64_t peripherique = dossier.Id().peripherique;
  // On the parent's device no mount was crossed, so the parent's answer holds and no type is
  // asked.
  if (peripheriqueParent != nullptr && *peripheriqueParent == peripherique) return false;
  const std::optional<std::uint32_t> type = TypeSysteme(::dirfd(Dir(dossier.FDossier)));
  if (!type) return false;
  if (EstTypePseudo(*type)) return true;
  if (*type != TMPFS_MAGIC) return false;
  // Read at the first tmpfs met, then kept, even when empty.
  if (!FDevtmpfs) FDevtmpfs = PeripheriquesDevtmpfs();
  return std::find(FDevtmpfs->begin(), FDevtmpfs->end(), peripherique) != FDevtmpfs->end();
}
