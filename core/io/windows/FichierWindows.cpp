#include <fcntl.h>
#include <io.h>
#include <cerrno>

#include "io/Descripteurs.h"
#include "io/Fichier.h"
#include "io/windows/CheminsWindows.h"

namespace {

HANDLE Handle(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

}  // namespace

// The C runtime's descriptor of a handle opened read-only and not inherited.
int DrapeauxOuverture() { return _O_RDONLY | _O_BINARY | _O_NOINHERIT; }

int OuvrirFichier(const std::string& chemin) {
  const HANDLE h = OuvrirPourLire(VersUtf16(chemin), GENERIC_READ);
  if (h == INVALID_HANDLE_VALUE) return -1;
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), DrapeauxOuverture());
  if (fd < 0) {
    ::CloseHandle(h);
    errno = EMFILE;
  }
  return fd;
}

// Windows opens no file relative to a folder's handle through the C runtime: no folder is held.
int OuvrirFichierDans(int, const char*) {
  errno = ENOSYS;
  return -1;
}

int OuvrirDossierTenu(const std::string&) {
  errno = ENOSYS;
  return -1;
}

void FermerDescripteur(int fd) {
  ::_close(fd);
  SignalerDescripteurRendu();
}

std::int64_t LireJusquA(int fd, std::uint64_t position, std::size_t n, std::uint8_t* dest) {
  const HANDLE h = Handle(fd);
  std::size_t lus = 0;
  while (lus < n) {
    OVERLAPPED ou{};
    const std::uint64_t p = position + lus;
    ou.Offset = static_cast<DWORD>(p);
    ou.OffsetHigh = static_cast<DWORD>(p >> 32);
    const std::size_t reste = n - lus;
    const DWORD demande = reste > 0x40000000 ? 0x40000000 : static_cast<DWORD>(reste);
    DWORD r = 0;
    if (!::ReadFile(h, dest + lus, demande, &r, &ou)) {
      const DWORD erreur = ::GetLastError();
      if (erreur == ERROR_HANDLE_EOF) break;
      errno = erreur == ERROR_INVALID_FUNCTION || erreur == ERROR_INVALID_PARAMETER ? EISDIR : ErrnoDeWindows(erreur);
      return -1;
    }
    if (r == 0) break;
    lus += r;
  }
  return static_cast<std::int64_t>(lus);
}

// Windows cannot tell whether a file's bytes lie in its cache.
std::int64_t LireSansAttendre(int, std::size_t, std::uint8_t*) { return kSansReponse; }

// Windows takes this advice only at the opening (FILE_FLAG_RANDOM_ACCESS), and its cache reads
// a small file's head ahead anyway.
void ConseillerLectureAuHasard(int) {}

int EtatFichier(int fd, TEtatFichier& etat) {
  const HANDLE h = Handle(fd);
  if (h == INVALID_HANDLE_VALUE) return EBADF;
  if (::GetFileType(h) != FILE_TYPE_DISK) {
    etat.genre = TGenreFichier::kAutre;
    return 0;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(h, &info)) return ErrnoDeWindows(::GetLastError());
  etat.genre =
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? TGenreFichier::kDossier : TGenreFichier::kOrdinaire;
  etat.peripherique = info.dwVolumeSerialNumber;
  etat.taille = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  return 0;
}

bool EstFichierRegulier(const std::string& chemin) {
  const HANDLE h = OuvrirPourLire(VersUtf16(chemin), FILE_READ_ATTRIBUTES);
  if (h == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool regulier = ::GetFileType(h) == FILE_TYPE_DISK && ::GetFileInformationByHandle(h, &info) &&
                        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  ::CloseHandle(h);
  return regulier;
}
