/*
 * Carries paths and errors across the Windows API boundary. VersUtf16 turns a UTF-8 path into the
 * form CreateFileW takes, and its empty result on bad input makes OuvrirPourLire fail with ENOENT
 * before any system call. A failed open goes through ErrnoDeWindows, so callers need only read
 * errno.
 */
#include "io/windows/CheminsWindows.h"

#include <cerrno>
#include <climits>

std::wstring VersUtf16(std::string_view utf8) {
  if (utf8.empty() || utf8.size() > INT_MAX) return {};
  const int taille = static_cast<int>(utf8.size());
  // This first call only measures; passing the length explicitly keeps a terminator out of the
  // count. The two bytes C3 A9 give n = 1.
  const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), taille, nullptr, 0);
  if (n <= 0) return {};
  std::wstring large(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), taille, large.data(), n);
  return large;
}

std::string VersUtf8(std::wstring_view utf16) {
  if (utf16.empty() || utf16.size() > INT_MAX) return {};
  const int taille = static_cast<int>(utf16.size());
  // With flags at 0 an unpaired surrogate becomes U+FFFD, so such a name does not convert back to
  // itself.
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), taille, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string etroit(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), taille, etroit.data(), n, nullptr, nullptr);
  return etroit;
}

int ErrnoDeWindows(DWORD erreur) {
  switch (erreur) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    // A file that another program holds locked is reported like one whose access is refused.
    case ERROR_LOCK_VIOLATION: return EACCES;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_CANT_RESOLVE_FILENAME: return ELOOP;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    default: return EIO;
  }
}

// Shared for writing and removal too, so that a file another program has open is still read;
// the backup semantics open a folder as POSIX does, so that it says EISDIR as a folder.
HANDLE OuvrirPourLire(const std::wstring& chemin, DWORD acces) {
  if (chemin.empty()) {
    errno = ENOENT;
    return INVALID_HANDLE_VALUE;
  }
  const HANDLE h = ::CreateFileW(chemin.c_str(), acces, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) errno = ErrnoDeWindows(::GetLastError());
  // The caller owns the handle and must close it.
  return h;
}
