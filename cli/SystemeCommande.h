#pragma once
// The command's own system calls: one implementation file a system (posix/SystemeCommandePosix.cpp).

#include <string>

// Whether the standard stream fd is open; when it is not, it is held by the system's empty
// device so that no file opened later takes its number. False when that fails.
bool TenirFluxStandard(int fd, bool& ouvert);

// Until OublierInterruptions, an interruption of the program (a signal, a console's Ctrl+C)
// removes the temporary file at temporaire first.
void SurveillerInterruptions(const std::string& temporaire);
void OublierInterruptions();

// Whether chemin names an existing file that is neither a regular file nor a folder (a
// device, a pipe): such a file is written in place.
bool EstFichierSpecial(const std::string& chemin);
// chemin opened to be written in place, or -1 with errno set.
int OuvrirEcritureDirecte(const std::string& chemin);
// chemin opened to be read, or -1 with errno set.
int OuvrirLecture(const std::string& chemin);

// The English text of a system error, whatever the user's locale; and its symbolic name
// (ENOENT), or its number when it has none.
std::string TexteErreurSysteme(int erreur);
std::string NomErreurSysteme(int erreur);
