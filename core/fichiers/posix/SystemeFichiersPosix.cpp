#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fichiers/SystemeFichiers.h"

namespace fs = std::filesystem;

bool ForcerSurDisque(std::FILE* f) { return ::fsync(::fileno(f)) == 0; }

// The new directory entry of a rename is only safe once the folder itself is synchronised.
void ForcerDossierSurDisque(const fs::path& dossier) {
  const int fd = ::open(dossier.empty() ? "." : dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The mode is asked as well as access(): the superuser passes access() on any file, yet a
// file that nobody may write was protected on purpose.
int RaisonDeRefus(const fs::path& cible) {
  struct stat etat {};
  if (::stat(cible.c_str(), &etat) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISDIR(etat.st_mode)) return EISDIR;
  // a device or a pipe cannot be replaced by a new file
  if (!S_ISREG(etat.st_mode)) return EINVAL;
  if (::access(cible.c_str(), W_OK) != 0) return errno;
  if ((etat.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
  return 0;
}

std::FILE* CreerFichierNouveau(const fs::path& chemin) {
  const int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  if (std::FILE* f = ::fdopen(fd, "wb")) return f;
  const int raison = errno;
  ::close(fd);
  ::unlink(chemin.c_str());
  errno = raison;
  return nullptr;
}

int RemplacerParRenommage(const fs::path& temporaire, const fs::path& cible) {
  return ::rename(temporaire.c_str(), cible.c_str()) == 0 ? 0 : errno;
}
