#include "metadata/SourceOctets.h"

#include <algorithm>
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

SourceFichier::SourceFichier(const std::string& chemin) {
#ifdef _WIN32
  fd_ = ::_open(chemin.c_str(), _O_RDONLY | _O_BINARY);
#else
  // without O_NONBLOCK, opening a fifo would wait for a writer before fstat could refuse it;
  // the flag changes nothing for the regular files that are read
  fd_ = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
#endif
  if (fd_ < 0) return;
  struct stat etat {};
  if (::fstat(fd_, &etat) != 0 || !S_ISREG(etat.st_mode)) {
    // only regular files are read: a fifo or a device could block or never end
#ifdef _WIN32
    ::_close(fd_);
#else
    ::close(fd_);
#endif
    fd_ = -1;
    return;
  }
  taille_ = static_cast<std::uint64_t>(etat.st_size);
  tete_ = PrendreTete();
  if (!EtendreTete(kTailleBloc)) {
    // the file shrank since fstat: keep what the head can prove
    taille_ = 0;
  }
}

SourceFichier::~SourceFichier() {
  RendreTete(std::move(tete_));
  if (fd_ >= 0) {
#ifdef _WIN32
    ::_close(fd_);
#else
    ::close(fd_);
#endif
  }
}

bool SourceFichier::LireA(std::uint64_t position, std::size_t n, std::uint8_t* dest) {
  if (fd_ < 0 || position > taille_ || n > taille_ - position) return false;
  if (n == 0) return true;
  if (position < kTailleTete && n <= kTailleTete - position) {
    if (!EtendreTete(position + n)) return false;
    const std::uint8_t* source = tete_.get() + position;
    // the fields of a metadata walk are 1, 2 or 4 bytes: copies of a known size are inlined
    switch (n) {
      case 1: std::memcpy(dest, source, 1); break;
      case 2: std::memcpy(dest, source, 2); break;
      case 4: std::memcpy(dest, source, 4); break;
      default: std::memcpy(dest, source, n); break;
    }
    return true;
  }
  return LireFichier(position, n, dest);
}

bool SourceFichier::LireBlocs(std::uint64_t fin) {
  // by whole blocks, so that the next small reads find their bytes already there
  const std::uint64_t bloc = (fin + kTailleBloc - 1) / kTailleBloc * kTailleBloc;
  const std::size_t nouvelle = static_cast<std::size_t>(std::min({bloc, taille_, std::uint64_t{kTailleTete}}));
  if (!LireFichier(tailleTete_, nouvelle - tailleTete_, tete_.get() + tailleTete_)) return false;
  tailleTete_ = nouvelle;
  MettreEnMemoire(tete_.get(), tailleTete_);
  return true;
}

bool SourceFichier::LireFichier(std::uint64_t position, std::size_t n, std::uint8_t* dest) {
  std::size_t lus = 0;
  while (lus < n) {
#ifdef _WIN32
    if (::_lseeki64(fd_, static_cast<__int64>(position + lus), SEEK_SET) < 0) return false;
    const int r = ::_read(fd_, dest + lus, static_cast<unsigned>(n - lus));
#else
    const ssize_t r = ::pread(fd_, dest + lus, n - lus, static_cast<off_t>(position + lus));
#endif
    if (r <= 0) return false;
    lus += static_cast<std::size_t>(r);
  }
  return true;
}

bool EstFichierRegulier(const std::string& chemin) {
  struct stat etat {};
  return ::stat(chemin.c_str(), &etat) == 0 && S_ISREG(etat.st_mode);
}
