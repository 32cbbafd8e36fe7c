#include "io/posix/FichierPosix.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include "io/Descripteurs.h"

// Without O_NONBLOCK, opening a fifo would wait for a writer; without O_NOCTTY, opening a
// terminal could make it the process's. Neither changes anything for the regular files that
// are read, and the others are closed once seen open.
int DrapeauxOuverture() { return O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY; }

int OuvrirFichier(const std::string& chemin) { return ::open(chemin.c_str(), DrapeauxOuverture()); }

int OuvrirFichierDans(int dossier, const char* nom) { return ::openat(dossier, nom, DrapeauxOuverture()); }

// Only a handle to look names up in: no read right on the folder is needed.
int OuvrirDossierTenu(const std::string& dossier) { return ::open(dossier.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); }

void FermerDescripteur(int fd) {
  ::close(fd);
  SignalerDescripteurRendu();
}

std::int64_t LireJusquA(int fd, std::uint64_t position, std::size_t n, std::uint8_t* dest) {
  std::size_t lus = 0;
  while (lus < n) {
    const ssize_t r = ::pread(fd, dest + lus, n - lus, static_cast<off_t>(position + lus));
    if (r < 0) return -1;
    if (r == 0) break;
    lus += static_cast<std::size_t>(r);
  }
  return static_cast<std::int64_t>(lus);
}

std::int64_t LireSansAttendre(int fd, std::size_t n, std::uint8_t* dest) {
  iovec morceau{dest, n};
  const ssize_t lus = ::preadv2(fd, &morceau, 1, 0, RWF_NOWAIT);
  if (lus >= 0) return lus;
  if (errno == EAGAIN) return kPasEnMemoire;
  return kSansReponse;
}

// Left to itself, the kernel reads 64 KiB for the first read of a file, and far ahead once a
// second one follows: from the storage, a camera file would cost four times the bytes that
// are used.
void ConseillerLectureAuHasard(int fd) { ::posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM); }

TGenreFichier GenreDuMode(unsigned mode) {
  if (S_ISREG(mode)) return TGenreFichier::kOrdinaire;
  if (S_ISDIR(mode)) return TGenreFichier::kDossier;
  return TGenreFichier::kAutre;
}

int EtatFichier(int fd, TEtatFichier& etat) {
  struct stat s {};
  if (::fstat(fd, &s) != 0) return errno;
  etat.genre = GenreDuMode(s.st_mode);
  etat.peripherique = static_cast<std::uint64_t>(s.st_dev);
  etat.taille = static_cast<std::uint64_t>(s.st_size);
  return 0;
}

bool EstFichierRegulier(const std::string& chemin) {
  struct stat etat {};
  return ::stat(chemin.c_str(), &etat) == 0 && S_ISREG(etat.st_mode);
}
