#pragma once
// A read position over a byte source, with a sticky failure: once a read fails, every later
// read fails too and returns zeros, so a step can read several fields and check once.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "metadata/SourceOctets.h"

class Curseur {
public:
  explicit Curseur(SourceOctets& source, std::uint64_t position = 0)
      : FSource(source), FPosition(position) {}

  std::uint8_t U8() {
    std::uint8_t o = 0;
    return Lire(1, &o) ? o : 0;
  }
  std::uint16_t U16(bool motorola) {
    std::uint8_t o[2] = {};
    if (!Lire(2, o)) return 0;
    return motorola ? static_cast<std::uint16_t>(o[0] << 8 | o[1]) : static_cast<std::uint16_t>(o[1] << 8 | o[0]);
  }
  std::uint32_t U32(bool motorola) {
    std::uint8_t o[4] = {};
    if (!Lire(4, o)) return 0;
    const std::uint32_t b0 = o[0], b1 = o[1], b2 = o[2], b3 = o[3];
    return motorola ? (b0 << 24 | b1 << 16 | b2 << 8 | b3) : (b3 << 24 | b2 << 16 | b1 << 8 | b0);
  }
  std::uint16_t U16BE() { return U16(true); }

  // Below this, a read of bytes allocates them before knowing whether the source holds them.
  static constexpr std::uint64_t kOctetsSansControle = 64 * 1024;

  // n bytes as a byte string; fails, allocating at most kOctetsSansControle, when they run
  // past the end.
  std::string Octets(std::uint64_t n);
  // The same n bytes seen in place when the source holds them in memory, else copied into
  // tampon; the view lasts as long as the source and tampon.
  std::string_view Vue(std::uint64_t n, std::string& tampon);
  // Copies n bytes into dest. The fields of a walk lie in the bytes the source holds in
  // memory: they are copied here, inlined, with no call.
  bool Lire(std::size_t n, std::uint8_t* dest) {
    const std::span<const std::uint8_t> memoire = FSource.EnMemoire();
    if (FEchec || FPosition > memoire.size() || n > memoire.size() - FPosition) return LireDepuisSource(n, dest);
    std::memcpy(dest, memoire.data() + FPosition, n);
    FPosition += n;
    return true;
  }

  // Moves to an absolute position; a position past the end is a failure.
  void Aller(std::uint64_t position);
  // Moves forward by n bytes; moving past the end is a failure.
  void Sauter(std::uint64_t n);

  std::uint64_t Position() const { return FPosition; }
  // How many bytes from the start the source holds in memory; never more than Taille().
  std::uint64_t EnMemoire() const { return FSource.EnMemoire().size(); }
  std::uint64_t Taille() const { return FSource.Taille(); }
  std::uint64_t Restant() const { return FPosition <= Taille() ? Taille() - FPosition : 0; }
  bool Echec() const { return FEchec; }
  bool Ok() const { return !FEchec; }

private:
  bool LireDepuisSource(std::size_t n, std::uint8_t* dest);

  SourceOctets& FSource;
  std::uint64_t FPosition;
  bool FEchec = false;
};
