#include "metadata/Curseur.h"

bool Curseur::Lire(std::size_t n, std::uint8_t* dest) {
  if (echec_ || !source_.LireA(position_, n, dest)) {
    echec_ = true;
    return false;
  }
  position_ += n;
  return true;
}

std::uint8_t Curseur::U8() {
  std::uint8_t o = 0;
  return Lire(1, &o) ? o : 0;
}

std::uint16_t Curseur::U16(bool motorola) {
  std::uint8_t o[2] = {};
  if (!Lire(2, o)) return 0;
  return motorola ? static_cast<std::uint16_t>(o[0] << 8 | o[1])
                  : static_cast<std::uint16_t>(o[1] << 8 | o[0]);
}

std::uint32_t Curseur::U32(bool motorola) {
  std::uint8_t o[4] = {};
  if (!Lire(4, o)) return 0;
  const std::uint32_t b0 = o[0], b1 = o[1], b2 = o[2], b3 = o[3];
  return motorola ? (b0 << 24 | b1 << 16 | b2 << 8 | b3) : (b3 << 24 | b2 << 16 | b1 << 8 | b0);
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
