#pragma once
// The system's calls on one file, by its descriptor, as the file source makes them. Their
// POSIX form is posix/FichierPosix.cpp; another system's is a sibling file. Each failure
// leaves its errno value in errno.

#include <cstddef>
#include <cstdint>
#include <string>

#include "metadata/SourceOctets.h"

class TSystemesPseudo;

// The flags of the openings of the files to read.
int DrapeauxOuverture();
// The file at chemin opened to be read, or -1.
int OuvrirFichier(const std::string& chemin);
// The file named nom within the folder open at dossier, or -1.
int OuvrirFichierDans(int dossier, const char* nom);
// A folder held to open files within it (no right to read it needed), or -1.
int OuvrirDossierTenu(const std::string& dossier);
// Closes fd, and tells those waiting through a shortage of descriptors.
void FermerDescripteur(int fd);

// Reads up to n bytes from position, stopping early only at the file's end. Returns the
// number read, or -1 on an error (a folder, a fifo, a failing disk).
std::int64_t LireJusquA(int fd, std::uint64_t position, std::size_t n, std::uint8_t* dest);

// The first n bytes of the file, taken from the page cache alone: how many it held (all of
// them, or as far as the file's end, or the first part of them), kPasEnMemoire when it held
// none, kSansReponse when the system cannot tell (an older kernel, a file system or a file
// kind that does not say, or a failure, which the usual read then gives).
inline constexpr std::int64_t kPasEnMemoire = -2;
inline constexpr std::int64_t kSansReponse = -3;
std::int64_t LireSansAttendre(int fd, std::size_t n, std::uint8_t* dest);

// Tells the system that the file is read here and there, not from end to end: it is then not
// read ahead.
void ConseillerLectureAuHasard(int fd);

enum class TGenreFichier { kOrdinaire, kDossier, kAutre };

// What the system tells of an open file.
struct TEtatFichier {
  TGenreFichier genre = TGenreFichier::kAutre;
  std::uint64_t peripherique = 0;
  std::uint64_t taille = 0;
};
// 0, or the errno of the failure to tell.
int EtatFichier(int fd, TEtatFichier& etat);

// True for an existing regular file (a folder of that name is not one).
bool EstFichierRegulier(const std::string& chemin);

// 0 when the file open at fd is one to read, or why not: EISDIR, kErreurPasFichierOrdinaire,
// or the errno of a failure to tell. A folder says EISDIR, as a read would; a fifo or a device
// may block, have no end, or act on being read; a kernel object changes from read to read.
int RaisonDeNePasLire(int fd, TSystemesPseudo& pseudo);
// The same from what is already known of the file.
int RaisonDeNePasLire(int fd, TGenreFichier genre, std::uint64_t peripherique, TSystemesPseudo& pseudo);
