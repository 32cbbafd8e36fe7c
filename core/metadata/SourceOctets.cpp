#include "metadata/SourceOctets.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#include <fcntl.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Heads of the files closed on this thread, ready for the next files: a report opens
// thousands of files, and a new buffer for each costs an allocation and fresh pages.
constexpr std::size_t kNbTetesGardees = 4;

std::vector<std::unique_ptr<std::uint8_t[]>>& TetesLibres() {
  thread_local std::vector<std::unique_ptr<std::uint8_t[]>> tetes;
  return tetes;
}

std::unique_ptr<std::uint8_t[]> PrendreTete() {
  std::vector<std::unique_ptr<std::uint8_t[]>>& tetes = TetesLibres();
  if (tetes.empty()) return std::make_unique_for_overwrite<std::uint8_t[]>(SourceFichier::kTailleTete);
  std::unique_ptr<std::uint8_t[]> tete = std::move(tetes.back());
  tetes.pop_back();
  return tete;
}

void RendreTete(std::unique_ptr<std::uint8_t[]> tete) {
  std::vector<std::unique_ptr<std::uint8_t[]>>& tetes = TetesLibres();
  if (tete && tetes.size() < kNbTetesGardees) tetes.push_back(std::move(tete));
}

}  // namespace

bool SourceMemoire::LireA(std::uint64_t position, std::size_t n, std::uint8_t* dest) {
  if (position > octets_.size() || n > octets_.size() - position) return false;
  if (n > 0) std::memcpy(dest, octets_.data() + position, n);
  return true;
}

namespace {

#ifdef _WIN32
int Ouvrir(const std::string& chemin) { return ::_open(chemin.c_str(), _O_RDONLY | _O_BINARY); }
void FermerFd(int fd) { ::_close(fd); }
#else
// without O_NONBLOCK, opening a fifo would wait for a writer; the flag changes nothing for
// the regular files that are read
int Ouvrir(const std::string& chemin) { return ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); }
void FermerFd(int fd) { ::close(fd); }
#endif

// Reads up to n bytes from position, stopping early only at the file's end. Returns the
// number read, or -1 on an error (a folder, a fifo, a failing disk).
std::int64_t LireJusquA(int fd, std::uint64_t position, std::size_t n, std::uint8_t* dest) {
  std::size_t lus = 0;
  while (lus < n) {
#ifdef _WIN32
    if (::_lseeki64(fd, static_cast<__int64>(position + lus), SEEK_SET) < 0) return -1;
    const int r = ::_read(fd, dest + lus, static_cast<unsigned>(std::min<std::size_t>(n - lus, 1u << 30)));
#else
    const ssize_t r = ::pread(fd, dest + lus, n - lus, static_cast<off_t>(position + lus));
#endif
    if (r < 0) return -1;
    if (r == 0) break;
    lus += static_cast<std::size_t>(r);
  }
  return static_cast<std::int64_t>(lus);
}

}  // namespace

SourceFichier::SourceFichier(const std::string& chemin) {
  fd_ = Ouvrir(chemin);
  if (fd_ < 0) {
    Echec(errno);
    return;
  }
#ifdef POSIX_FADV_RANDOM
  // The readers take the head and a few places beyond, never the whole file. Left to itself,
  // the kernel reads 64 KiB for the first block, and far ahead once a second block is read:
  // on a cold cache, a camera file would cost four times the bytes that are used.
  ::posix_fadvise(fd_, 0, 0, POSIX_FADV_RANDOM);
#endif
  tete_ = PrendreTete();
  // a path that cannot be read (a folder, a fifo) fails here
  const std::int64_t lus = LireJusquA(fd_, 0, kTailleBloc, tete_.get());
  if (lus < 0) {
    Echec(errno);
    Fermer();
    return;
  }
  TeteLue(static_cast<std::size_t>(lus), kTailleBloc);
}

SourceFichier::~SourceFichier() {
  RendreTete(std::move(tete_));
  Fermer();
}

void SourceFichier::Fermer() {
  if (fd_ >= 0) FermerFd(fd_);
  fd_ = -1;
}

void SourceFichier::TeteLue(std::size_t taille, std::size_t demandee) {
  tailleTete_ = taille;
  MettreEnMemoire(tete_.get(), tailleTete_);
  // a block read short ends at the file's end
  if (taille < demandee && !tailleConnue_) {
    taille_ = taille;
    tailleConnue_ = true;
  }
}

std::uint64_t SourceFichier::Taille() const {
  if (tailleConnue_ || fd_ < 0) return taille_;
  tailleConnue_ = true;
  taille_ = tailleTete_;
#ifdef _WIN32
  struct _stat64 etat {};
  if (::_fstat64(fd_, &etat) != 0 || (etat.st_mode & _S_IFMT) != _S_IFREG) return taille_;
#else
  struct stat etat {};
  // only a regular file has a size to trust: a device would read without end
  if (::fstat(fd_, &etat) != 0 || !S_ISREG(etat.st_mode)) return taille_;
#endif
  // the head already read stays inside the source, even if the file has shrunk since
  taille_ = std::max<std::uint64_t>(static_cast<std::uint64_t>(etat.st_size), tailleTete_);
  return taille_;
}

bool SourceFichier::Contient(std::uint64_t fin) {
  if (fd_ < 0) return false;
  // a walk moves to bytes it is about to read: bringing them in costs no more than asking
  if (fin <= kTailleTete) return EtendreTete(fin);
  return fin <= Taille();
}

bool SourceFichier::LireA(std::uint64_t position, std::size_t n, std::uint8_t* dest) {
  if (fd_ < 0) return false;
  if (position < kTailleTete && n <= kTailleTete - position) {
    if (!EtendreTete(position + n)) return false;
    if (n > 0) std::memcpy(dest, tete_.get() + position, n);
    return true;
  }
  const std::uint64_t taille = Taille();
  if (position > taille || n > taille - position) return false;
  const std::int64_t lus = LireJusquA(fd_, position, n, dest);
  if (lus < 0) Echec(errno);
  return lus >= 0 && static_cast<std::size_t>(lus) == n;
}

bool SourceFichier::LireBlocs(std::uint64_t fin) {
  // a head read short has reached the file's end
  if (tailleTete_ % kTailleBloc != 0 || tailleTete_ == kTailleTete) return false;
  // by whole blocks, so that the next small reads find their bytes already there
  std::uint64_t bloc = (fin + kTailleBloc - 1) / kTailleBloc * kTailleBloc;
  if (tailleConnue_) bloc = std::min(bloc, taille_);
  const std::size_t demandee = static_cast<std::size_t>(std::min(bloc, std::uint64_t{kTailleTete})) - tailleTete_;
  if (demandee == 0) return false;
  const std::int64_t lus = LireJusquA(fd_, tailleTete_, demandee, tete_.get() + tailleTete_);
  if (lus < 0) {
    Echec(errno);
    return false;
  }
  TeteLue(tailleTete_ + static_cast<std::size_t>(lus), tailleTete_ + demandee);
  return fin <= tailleTete_;
}

bool EstFichierRegulier(const std::string& chemin) {
  struct stat etat {};
  return ::stat(chemin.c_str(), &etat) == 0 && S_ISREG(etat.st_mode);
}
