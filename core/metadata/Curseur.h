#pragma once
// A read position over a byte source, bounded by the box it reads, with a sticky failure:
// once a read fails, every later read fails too and returns zeros, so a step can read several
// fields and check once. The failure keeps why and where it happened.
//
// Positions are those of the source, whatever the box: a child cursor (Sous) reads the same
// bytes at the same positions, and can neither read nor move outside its box. A failed read
// or move leaves the position where it was.

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "metadata/SourceOctets.h"

// Integers from bytes held in memory, byte order in the name; the only place where bytes are
// put together. O is a byte type (std::uint8_t or char).
template <class O>
constexpr std::uint16_t DecoderU16BE(const O* o) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(o[0]) << 8 | static_cast<std::uint8_t>(o[1]));
}
template <class O>
constexpr std::uint16_t DecoderU16LE(const O* o) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(o[1]) << 8 | static_cast<std::uint8_t>(o[0]));
}
template <class O>
constexpr std::uint32_t DecoderU32BE(const O* o) {
  return std::uint32_t{DecoderU16BE(o)} << 16 | DecoderU16BE(o + 2);
}
template <class O>
constexpr std::uint32_t DecoderU32LE(const O* o) {
  return std::uint32_t{DecoderU16LE(o + 2)} << 16 | DecoderU16LE(o);
}
template <class O>
constexpr std::uint64_t DecoderU64BE(const O* o) {
  return std::uint64_t{DecoderU32BE(o)} << 32 | DecoderU32BE(o + 4);
}
// TIFF data say their byte order in their header: Motorola's is big-endian.
template <class O>
constexpr std::uint16_t DecoderU16(const O* o, bool motorola) {
  return motorola ? DecoderU16BE(o) : DecoderU16LE(o);
}
template <class O>
constexpr std::uint32_t DecoderU32(const O* o, bool motorola) {
  return motorola ? DecoderU32BE(o) : DecoderU32LE(o);
}

// Why a cursor failed.
enum class RaisonEchec {
  kAucune,
  kHorsBoite,   // a read or a move past the end of the cursor's box, or before its start
  kHorsSource,  // the box reaches further than the source holds, or the source could not be read
};

class Curseur {
public:
  // A cursor over the whole source.
  explicit Curseur(SourceOctets& source, std::uint64_t position = 0) : FSource(source), FPosition(position) {}

  // A cursor over the taille bytes from debut, a box inside this cursor's own, standing at
  // debut. A box that does not lie inside this one gives a failed cursor; so does a failed
  // parent.
  Curseur Sous(std::uint64_t debut, std::uint64_t taille) const;

  std::uint8_t U8() {
    std::uint8_t o = 0;
    return Lire(1, &o) ? o : 0;
  }
  std::uint16_t U16BE() { return Entier<std::uint16_t, 2>(DecoderU16BE<std::uint8_t>); }
  std::uint16_t U16LE() { return Entier<std::uint16_t, 2>(DecoderU16LE<std::uint8_t>); }
  std::uint32_t U32BE() { return Entier<std::uint32_t, 4>(DecoderU32BE<std::uint8_t>); }
  std::uint32_t U32LE() { return Entier<std::uint32_t, 4>(DecoderU32LE<std::uint8_t>); }
  std::uint64_t U64BE() { return Entier<std::uint64_t, 8>(DecoderU64BE<std::uint8_t>); }
  std::uint16_t U16(bool motorola) { return motorola ? U16BE() : U16LE(); }
  std::uint32_t U32(bool motorola) { return motorola ? U32BE() : U32LE(); }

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
    const std::uint64_t limite = memoire.size() < FFin ? memoire.size() : FFin;
    if (FEchec || FPosition > limite || n > limite - FPosition) return LireDepuisSource(n, dest);
    std::memcpy(dest, memoire.data() + FPosition, n);
    FPosition += n;
    return true;
  }

  // Moves to an absolute position; a position outside the box or past the source's end is a
  // failure.
  void Aller(std::uint64_t position);
  // Moves forward by n bytes; moving past the end is a failure.
  void Sauter(std::uint64_t n);

  std::uint64_t Position() const { return FPosition; }
  // How many bytes from the start the source holds in memory; never more than Taille().
  std::uint64_t EnMemoire() const { return FSource.EnMemoire().size(); }
  // The source's size, whatever the box.
  std::uint64_t Taille() const { return FSource.Taille(); }
  // The box: from Debut() to Fin(), Fin() excluded. A cursor over the whole source ends at
  // UINT64_MAX, and the source's end bounds it.
  std::uint64_t Debut() const { return FDebut; }
  std::uint64_t Fin() const { return FFin; }
  // The bytes left before the end of the box or of the source, whichever comes first.
  std::uint64_t Restant() const {
    const std::uint64_t fin = FFin < Taille() ? FFin : Taille();
    return FPosition <= fin ? fin - FPosition : 0;
  }
  bool Echec() const { return FEchec; }
  bool Ok() const { return !FEchec; }
  // Why and where the first failure happened: the position of the read or move that failed.
  RaisonEchec Raison() const { return FRaison; }
  std::uint64_t PositionEchec() const { return FPositionEchec; }

private:
  template <class T, std::size_t N>
  T Entier(T (*decoder)(const std::uint8_t*)) {
    std::uint8_t o[N] = {};
    return Lire(N, o) ? decoder(o) : T{0};
  }
  bool LireDepuisSource(std::size_t n, std::uint8_t* dest);
  // Whether the box holds n bytes from the position; position may lie anywhere.
  bool DansLaBoite(std::uint64_t position, std::uint64_t n) const {
    return position >= FDebut && position <= FFin && n <= FFin - position;
  }
  void Echouer(RaisonEchec raison);

  SourceOctets& FSource;
  std::uint64_t FPosition;
  std::uint64_t FDebut = 0;
  std::uint64_t FFin = UINT64_MAX;
  bool FEchec = false;
  RaisonEchec FRaison = RaisonEchec::kAucune;
  std::uint64_t FPositionEchec = 0;
};
