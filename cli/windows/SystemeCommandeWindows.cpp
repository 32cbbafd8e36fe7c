#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include "SystemeCommande.h"
#include "io/windows/CheminsWindows.h"

namespace {

// The paths are UTF-8 inside the program, UTF-16 at the system's calls.
std::wstring Large(const std::string& utf8) { return VersUtf16(utf8); }

// The console's code page before the program showed its UTF-8 texts, given back at its end.
UINT gPageConsole = 0;

void RendrePageConsole() { ::SetConsoleOutputCP(gPageConsole); }

// A console shows the UTF-8 bytes that the program writes as the texts they are; a file or a
// pipe gets them unchanged.
void MontrerUtf8(int fd) {
  DWORD mode = 0;
  if (fd == 0 || gPageConsole != 0 || !::GetConsoleMode(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)), &mode)) return;
  gPageConsole = ::GetConsoleOutputCP();
  if (gPageConsole == CP_UTF8 || !::SetConsoleOutputCP(CP_UTF8)) return;
  std::atexit(RendrePageConsole);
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

// Windows gives the command line in UTF-16, and the narrow argv in the ANSI code page, which
// cannot write every name.
std::vector<std::string> ArgumentsUtf8(int argc, char** argv) {
  int n = 0;
  LPWSTR* larges = ::CommandLineToArgvW(::GetCommandLineW(), &n);
  if (larges == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < n; ++i) arguments.push_back(VersUtf8(larges[i]));
  ::LocalFree(larges);
  return arguments;
}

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
  MontrerUtf8(fd);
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

int GenreChemin(const std::string& chemin, TGenreChemin& genre) {
  const HANDLE h = OuvrirPourLire(Large(chemin), FILE_READ_ATTRIBUTES);
  if (h == INVALID_HANDLE_VALUE) return errno;
  BY_HANDLE_FILE_INFORMATION info{};
  int erreur = 0;
  if (::GetFileType(h) != FILE_TYPE_DISK) {
    genre = TGenreChemin::kAutre;
  } else if (!::GetFileInformationByHandle(h, &info)) {
    erreur = ErrnoDeWindows(::GetLastError());
  } else {
    genre = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? TGenreChemin::kDossier
                                                                    : TGenreChemin::kFichierOrdinaire;
  }
  ::CloseHandle(h);
  return erreur;
}

// GetFullPathNameW writes the separators as Windows does and removes "." and "..", without
// following links.
std::string CheminAbsolu(const std::string& chemin) {
  const std::wstring large = Large(chemin);
  if (large.empty()) return chemin;
  std::wstring absolu(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetFullPathNameW(large.c_str(), static_cast<DWORD>(absolu.size()), absolu.data(), nullptr);
    if (n == 0) return chemin;
    if (n < absolu.size()) {
      absolu.resize(n);
      break;
    }
    absolu.resize(n);
  }
  // repeated separators, which GetFullPathNameW keeps, but those of a UNC path's start
  std::wstring net;
  for (std::size_t i = 0; i < absolu.size(); ++i) {
    if (i > 1 && absolu[i] == L'\\' && net.back() == L'\\') continue;
    net.push_back(absolu[i]);
  }
  return VersUtf8(net);
}

bool IdentiteFichier(const std::string& chemin, std::uint64_t& peripherique, std::uint64_t& numero) {
  const HANDLE h = OuvrirPourLire(Large(chemin), FILE_READ_ATTRIBUTES);
  if (h == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool regulier = ::GetFileType(h) == FILE_TYPE_DISK && ::GetFileInformationByHandle(h, &info) &&
                        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  ::CloseHandle(h);
  if (!regulier) return false;
  peripherique = info.dwVolumeSerialNumber;
  numero = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return true;
}

bool NomAuBoutDesLiens(const std::string& chemin, std::string& nom) {
  const HANDLE h = OuvrirPourLire(Large(chemin), FILE_READ_ATTRIBUTES);
  if (h == INVALID_HANDLE_VALUE) return false;
  std::wstring bout(MAX_PATH, L'\0');
  DWORD n = ::GetFinalPathNameByHandleW(h, bout.data(), static_cast<DWORD>(bout.size()), FILE_NAME_NORMALIZED);
  if (n >= bout.size()) {
    bout.resize(n);
    n = ::GetFinalPathNameByHandleW(h, bout.data(), static_cast<DWORD>(bout.size()), FILE_NAME_NORMALIZED);
  }
  ::CloseHandle(h);
  if (n == 0 || n >= bout.size()) return false;
  bout.resize(n);
  const std::size_t barre = bout.find_last_of(L"\\/");
  nom = VersUtf8(barre == std::wstring::npos ? bout : bout.substr(barre + 1));
  return !nom.empty();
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
