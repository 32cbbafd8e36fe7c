#pragma once
// The command's own system calls: one implementation file a system (posix/SystemeCommandePosix.cpp).

#include <cstdint>
#include <string>
#include <vector>

// The program's arguments as UTF-8 texts, whatever the system gives (Windows gives UTF-16).
std::vector<std::string> ArgumentsUtf8(int argc, char** argv);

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

// What a path leads to, links followed.
enum class TGenreChemin { kDossier, kFichierOrdinaire, kAutre };
// 0 and the kind of what chemin leads to, or the errno of the failure.
int GenreChemin(const std::string& chemin, TGenreChemin& genre);
// chemin made absolute without resolving links, "." and ".." and repeated separators
// removed, written with the system's own separators.
std::string CheminAbsolu(const std::string& chemin);
// The regular file chemin leads to, by its device and its number there, which every path to
// it shares; false for anything else.
bool IdentiteFichier(const std::string& chemin, std::uint64_t& peripherique, std::uint64_t& numero);
// The name of the file at the end of chemin's links; false when they cannot be followed.
bool NomAuBoutDesLiens(const std::string& chemin, std::string& nom);

// The English text of a system error, whatever the user's locale; and its symbolic name
// (ENOENT), or its number when it has none.
std::string TexteErreurSysteme(int erreur);
std::string NomErreurSysteme(int erreur);
