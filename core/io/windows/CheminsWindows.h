#pragma once
// What the Windows implementations share: paths are UTF-8 inside the program and UTF-16 at
// the system's calls, and the system's error codes become the errno values the core tells.

#include <string>
#include <string_view>

#include <windows.h>

// The UTF-16 form of a UTF-8 path; empty when the bytes are not UTF-8 (no file has that name).
std::wstring VersUtf16(std::string_view utf8);
// The UTF-8 form of a name the system gives.
std::string VersUtf8(std::wstring_view utf16);

// The errno value that stands for a system error code.
int ErrnoDeWindows(DWORD erreur);

// The file or folder at chemin, opened to be looked at or read (a folder too, as POSIX opens
// it), following links and junctions; INVALID_HANDLE_VALUE with errno set on a failure.
HANDLE OuvrirPourLire(const std::wstring& chemin, DWORD acces);
