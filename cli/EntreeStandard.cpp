#include "EntreeStandard.h"

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// read() again when a signal broke it off.
ssize_t Lire(int fd, void* dest, std::size_t n) {
  for (;;) {
    const ssize_t lus = ::read(fd, dest, n);
    if (lus >= 0 || errno != EINTR) return lus;
  }
}

}  // namespace

bool LireImageEntree(int fd, std::size_t taille, std::vector<std::uint8_t>& octets, std::error_code& erreur) {
  constexpr std::size_t kBloc = 256 * 1024;
  octets.clear();
  // a file given as the input tells its size: the buffer is made once
  struct stat etat {};
  if (::fstat(fd, &etat) == 0 && S_ISREG(etat.st_mode) && etat.st_size > 0) {
    octets.reserve(std::min(taille, static_cast<std::size_t>(etat.st_size)));
  }
  while (octets.size() < taille) {
    if (octets.size() == octets.capacity()) octets.reserve(std::min(taille, std::max(kBloc, 2 * octets.capacity())));
    const std::size_t deja = octets.size();
    octets.resize(octets.capacity());
    const ssize_t lus = Lire(fd, octets.data() + deja, octets.size() - deja);
    octets.resize(deja + (lus > 0 ? static_cast<std::size_t>(lus) : 0));
    if (lus < 0) {
      erreur = std::error_code(errno, std::generic_category());
      return false;
    }
    if (lus == 0) return true;
  }
  // at the bound: one byte more tells a larger input from one of exactly that size
  std::uint8_t encore = 0;
  const ssize_t lus = Lire(fd, &encore, 1);
  if (lus < 0) {
    erreur = std::error_code(errno, std::generic_category());
    return false;
  }
  if (lus == 0) return true;
  octets.clear();
  octets.shrink_to_fit();
  erreur = std::error_code(EFBIG, std::generic_category());
  return false;
}
