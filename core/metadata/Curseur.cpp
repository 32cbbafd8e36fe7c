#include "metadata/Curseur.h"

#include <cstdint>

bool Curseur::LireDepuisSource(std::size_t n, std::uint8_t* dest) {
  if (echec_ || !source_.LireA(position_, n, dest)) {
    echec_ = true;
    return false;
  }
  position_ += n;
  return true;
}

std::string Curseur::Octets(std::uint64_t n) {
  // the size comes from the file: a large one must fit in what is left before anything is
  // allocated; a small one is simply read, and fails past the end, with no need of the size
  if (echec_ || (n > kOctetsSansControle && n > Restant())) {
    echec_ = true;
    return {};
  }
  std::string octets(static_cast<std::size_t>(n), '\0');
  if (!Lire(octets.size(), reinterpret_cast<std::uint8_t*>(octets.data()))) return {};
  return octets;
}

std::string_view Curseur::Vue(std::uint64_t n, std::string& tampon) {
  // the bytes are brought into memory when the source can hold them there
  if (!echec_ && n <= UINT64_MAX - position_ && source_.Contient(position_ + n)) {
    const std::span<const std::uint8_t> memoire = source_.EnMemoire();
    if (position_ + n <= memoire.size()) {
      const std::string_view vue(reinterpret_cast<const char*>(memoire.data() + position_), static_cast<std::size_t>(n));
      position_ += n;
      return vue;
    }
  }
  tampon = Octets(n);
  return tampon;
}

// The source is asked whether it reaches a position only past the bytes in memory.
void Curseur::Aller(std::uint64_t position) {
  if (echec_ || (position > source_.EnMemoire().size() && !source_.Contient(position))) {
    echec_ = true;
    return;
  }
  position_ = position;
}

void Curseur::Sauter(std::uint64_t n) {
  if (echec_ || n > UINT64_MAX - position_ ||
      (position_ + n > source_.EnMemoire().size() && !source_.Contient(position_ + n))) {
    echec_ = true;
    return;
  }
  position_ += n;
}
