#include "metadata/Curseur.h"

bool Curseur::LireDepuisSource(std::size_t n, std::uint8_t* dest) {
  if (echec_ || !source_.LireA(position_, n, dest)) {
    echec_ = true;
    return false;
  }
  position_ += n;
  return true;
}

std::string Curseur::Octets(std::uint64_t n) {
  // the size comes from the file: it must fit in what is left before anything is allocated
  if (echec_ || n > Restant()) {
    echec_ = true;
    return {};
  }
  std::string octets(static_cast<std::size_t>(n), '\0');
  if (!Lire(octets.size(), reinterpret_cast<std::uint8_t*>(octets.data()))) return {};
  return octets;
}

std::string_view Curseur::Vue(std::uint64_t n, std::string& tampon) {
  const std::span<const std::uint8_t> memoire = source_.EnMemoire();
  if (!echec_ && position_ <= memoire.size() && n <= memoire.size() - position_) {
    const std::string_view vue(reinterpret_cast<const char*>(memoire.data() + position_), static_cast<std::size_t>(n));
    position_ += n;
    return vue;
  }
  tampon = Octets(n);
  return tampon;
}

void Curseur::Aller(std::uint64_t position) {
  if (echec_ || position > Taille()) {
    echec_ = true;
    return;
  }
  position_ = position;
}

void Curseur::Sauter(std::uint64_t n) {
  if (echec_ || n > Restant()) {
    echec_ = true;
    return;
  }
  position_ += n;
}
