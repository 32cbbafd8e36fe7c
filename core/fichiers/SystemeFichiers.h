#pragma once
// The system calls that replacing a file whole needs: one implementation file a system
// (posix/SystemeFichiersPosix.cpp).

#include <cstdio>
#include <filesystem>

// Pushes a written file's bytes from the system's cache to the disk.
bool ForcerSurDisque(std::FILE* f);

// Makes a rename into dossier durable, where the system asks for it.
void ForcerDossierSurDisque(const std::filesystem::path& dossier);

// Why an existing target may not be replaced, or 0.
int RaisonDeRefus(const std::filesystem::path& cible);

// Puts the file temporaire in the place of cible, at once: 0, or the errno of the failure.
int RemplacerParRenommage(const std::filesystem::path& temporaire, const std::filesystem::path& cible);

// Creates chemin for writing, failing with EEXIST rather than reusing a file that exists.
std::FILE* CreerFichierNouveau(const std::filesystem::path& chemin);
