#pragma once
// A read position over a byte source, with a sticky failure: once a read fails, every later
// read fails too and returns zeros, so a step can read several fields and check once.

#include <cstdint>
#include <string>

#include "metadata/SourceOctets.h"

class Curseur {
public:
  explicit Curseur(SourceOctets& source, std::uint64_t position = 0)
      : source_(source), position_(position) {}

  std::uint8_t U8();
  std::uint16_t U16(bool motorola);
  std::uint32_t U32(bool motorola);
  std::uint16_t U16BE() { return U16(true); }

  // n bytes as a byte string; fails, allocating nothing, when they run past the end.
  std::string Octets(std::uint64_t n);
  // Copies n bytes into dest.
  bool Lire(std::size_t n, std::uint8_t* dest);

  // Moves to an absolute position; a position past the end is a failure.
  void Aller(std::uint64_t position);
  // Moves forward by n bytes; moving past the end is a failure.
  void Sauter(std::uint64_t n);

  std::uint64_t Position() const { return position_; }
  std::uint64_t Taille() const { return source_.Taille(); }
  std::uint64_t Restant() const { return position_ <= Taille() ? Taille() - position_ : 0; }
  bool Echec() const { return echec_; }
  bool Ok() const { return !echec_; }

private:
  SourceOctets& source_;
  std::uint64_t position_;
  bool echec_ = false;
};
