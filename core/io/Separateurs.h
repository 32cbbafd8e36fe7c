#pragma once
// How the system writes a path: the separator that the listing puts after each folder's name,
// and those it takes in a path given to it. Their values stand in one file a system
// (posix/SeparateursPosix.cpp, windows/CheminsWindows.cpp).

// The separator that ends a listed folder's path and joins its names: "/" on POSIX
// systems, "\" on Windows, as each system writes its paths.
extern const char kSeparateurDossier;

// Whether c separates the names of a path given to the program (Windows also takes "/").
bool EstSeparateur(char c);
