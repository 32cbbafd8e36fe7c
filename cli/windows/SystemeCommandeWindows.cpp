#include <cerrno>
#include <cstring>
#include <cwchar>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "SystemeCommande.h"

namespace {

// The paths are UTF-8 inside the program, UTF-16 at the system's calls.
std::wstring Large(const std::string& utf8) {
  const int n =
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (n <= 0) return {};
  std::wstring large(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), large.data(), n);
  return large;
}

// The temporary file's name where the console's handler can reach it without allocating.
wchar_t gTemporaire[4096];

// Ctrl+C, Ctrl+Break, the console closed or the session ended: the temporary file goes first,
// then the system's own handling ends the program.
BOOL WINAPI RetirerTemporaire(DWORD) {
  if (gTemporaire[0] != L'\0') ::DeleteFileW(gTemporaire);
  return FALSE;
}

}  // namespace

// In binary mode: an image read on the standard input keeps its CR LF and 0x1A bytes, and the
// report's bytes are the same as on every system.
bool TenirFluxStandard(int fd, bool& ouvert) {
  ouvert = ::_get_osfhandle(fd) != -1;
  if (!ouvert) {
    const int nul = ::_open("NUL", fd == 0 ? _O_RDONLY : _O_WRONLY);
    if (nul < 0) return false;
    if (nul != fd) {
      const bool tenu = ::_dup2(nul, fd) == 0;
      ::_close(nul);
      if (!tenu) return false;
    }
  }
  ::_setmode(fd, _O_BINARY);
  return true;
}

void SurveillerInterruptions(const std::string& temporaire) {
  const std::wstring large = Large(temporaire);
  if (large.empty() || large.size() >= sizeof gTemporaire / sizeof gTemporaire[0]) return;
  std::wmemcpy(gTemporaire, large.c_str(), large.size() + 1);
  ::SetConsoleCtrlHandler(RetirerTemporaire, TRUE);
}

void OublierInterruptions() {
  ::SetConsoleCtrlHandler(RetirerTemporaire, FALSE);
  gTemporaire[0] = L'\0';
}

// A device (NUL, CON) or a pipe.
bool EstFichierSpecial(const std::string& chemin) {
  const std::wstring large = Large(chemin);
  if (large.empty()) return false;
  const HANDLE h = ::CreateFileW(large.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool special = ::GetFileType(h) != FILE_TYPE_DISK;
  ::CloseHandle(h);
  return special;
}

int OuvrirEcritureDirecte(const std::string& chemin) {
  return ::_wopen(Large(chemin).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
}

int OuvrirLecture(const std::string& chemin) {
  return ::_wopen(Large(chemin).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

// The C runtime's texts are English whatever the user's language.
std::string TexteErreurSysteme(int erreur) { return std::strerror(erreur); }

std::string NomErreurSysteme(int erreur) {
  switch (erreur) {
    case EPERM: return "EPERM";
    case ENOENT: return "ENOENT";
    case EIO: return "EIO";
    case EBADF: return "EBADF";
    case ENOMEM: return "ENOMEM";
    case EACCES: return "EACCES";
    case EEXIST: return "EEXIST";
    case ENOTDIR: return "ENOTDIR";
    case EISDIR: return "EISDIR";
    case EINVAL: return "EINVAL";
    case ENFILE: return "ENFILE";
    case EMFILE: return "EMFILE";
    case EFBIG: return "EFBIG";
    case ENOSPC: return "ENOSPC";
    case ENAMETOOLONG: return "ENAMETOOLONG";
    case ENOSYS: return "ENOSYS";
    case ELOOP: return "ELOOP";
    default: return std::to_string(erreur);
  }
}
