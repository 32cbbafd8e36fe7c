#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <cerrno>

#include <windows.h>

#include "fichiers/SystemeFichiers.h"

namespace fs = std::filesystem;

bool ForcerSurDisque(std::FILE* f) { return ::_commit(::_fileno(f)) == 0; }

// A rename is durable on Windows once its file system has logged it: a folder cannot be
// synchronised.
void ForcerDossierSurDisque(const fs::path&) {}

// Windows protects a file by its read-only attribute.
int RaisonDeRefus(const fs::path& cible) {
  const DWORD attributs = ::GetFileAttributesW(cible.c_str());
  if (attributs == INVALID_FILE_ATTRIBUTES) {
    const DWORD erreur = ::GetLastError();
    if (erreur == ERROR_FILE_NOT_FOUND || erreur == ERROR_PATH_NOT_FOUND) return 0;
    return erreur == ERROR_ACCESS_DENIED ? EACCES : EIO;
  }
  if ((attributs & FILE_ATTRIBUTE_DIRECTORY) != 0) return EISDIR;
  // a device cannot be replaced by a new file
  if ((attributs & FILE_ATTRIBUTE_DEVICE) != 0) return EINVAL;
  if ((attributs & FILE_ATTRIBUTE_READONLY) != 0) return EACCES;
  return 0;
}

std::FILE* CreerFichierNouveau(const fs::path& chemin) {
  const int fd =
      ::_wopen(chemin.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  if (std::FILE* f = ::_fdopen(fd, "wb")) return f;
  const int raison = errno;
  ::_close(fd);
  ::_wunlink(chemin.c_str());
  errno = raison;
  return nullptr;
}

// The new file takes the old one's place in one step, which returns once it is written through
// to the disk.
int RemplacerParRenommage(const fs::path& temporaire, const fs::path& cible) {
  if (::MoveFileExW(temporaire.c_str(), cible.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
  switch (::GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    default: return EIO;
  }
}
