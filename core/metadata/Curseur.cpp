#include "metadata/Curseur.h"

#include <cstdint>

bool Curseur::LireDepuisSource(std::size_t n, std::uint8_t* dest) {
  if (FEchec || !FSource.LireA(FPosition, n, dest)) {
    FEchec = true;
    return false;
  }
  FPosition += n;
  return true;
}

std::string Curseur::Octets(std::uint64_t n) {
  // the size comes from the file: a large one must fit in what is left before anything is
  // allocated; a small one is simply read, and fails past the end, with no need of the size
  if (FEchec || (n > kOctetsSansControle && n > Restant())) {
    FEchec = true;
    return {};
  }
  std::string octets(static_cast<std::size_t>(n), '\0');
  if (!Lire(octets.size(), reinterpret_cast<std::uint8_t*>(octets.data()))) return {};
  return octets;
}

std::string_view Curseur::Vue(std::uint64_t n, std::string& tampon) {
  // the bytes are brought into memory when the source can hold them there
  if (!FEchec && n <= UINT64_MAX - FPosition && FSource.Contient(FPosition + n)) {
    const std::span<const std::uint8_t> memoire = FSource.EnMemoire();
    if (FPosition + n <= memoire.size()) {
      const std::string_view vue(reinterpret_cast<const char*>(memoire.data() + FPosition), static_cast<std::size_t>(n));
      FPosition += n;
      return vue;
    }
  }
  tampon = Octets(n);
  return tampon;
}

// The source is asked whether it reaches a position only past the bytes in memory.
void Curseur::Aller(std::uint64_t position) {
  if (FEchec || (position > FSource.EnMemoire().size() && !FSource.Contient(position))) {
    FEchec = true;
    return;
  }
  FPosition = position;
}

void Curseur::Sauter(std::uint64_t n) {
  if (FEchec || n > UINT64_MAX - FPosition ||
      (FPosition + n > FSource.EnMemoire().size() && !FSource.Contient(FPosition + n))) {
    FEchec = true;
    return;
  }
  FPosition += n;
}
