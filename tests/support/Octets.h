#pragma once
// Byte strings built in tests, field by field, in either byte order.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <vector>

class Octets {
public:
  Octets() = default;
  Octets(std::initializer_list<std::uint8_t> octets) : FV(octets) {}

  Octets& U8(std::uint8_t o) {
    FV.push_back(o);
    return *this;
  }
  Octets& U16(std::uint16_t n, bool motorola) {
    return motorola ? U8(static_cast<std::uint8_t>(n >> 8)).U8(static_cast<std::uint8_t>(n))
                    : U8(static_cast<std::uint8_t>(n)).U8(static_cast<std::uint8_t>(n >> 8));
  }
  Octets& U32(std::uint32_t n, bool motorola) {
    return motorola ? U16(static_cast<std::uint16_t>(n >> 16), true).U16(static_cast<std::uint16_t>(n), true)
                    : U16(static_cast<std::uint16_t>(n), false).U16(static_cast<std::uint16_t>(n >> 16), false);
  }
  Octets& U16BE(std::uint16_t n) { return U16(n, true); }
  Octets& U16LE(std::uint16_t n) { return U16(n, false); }
  Octets& U32BE(std::uint32_t n) { return U32(n, true); }
  Octets& U32LE(std::uint32_t n) { return U32(n, false); }
  Octets& Texte(std::string_view t) { return AjouterOctets(t.begin(), t.end()); }
  Octets& Zeros(std::size_t n) {
    FV.insert(FV.end(), n, 0);
    return *this;
  }
  Octets& Ajouter(const Octets& autre) { return AjouterOctets(autre.FV.begin(), autre.FV.end()); }

  std::size_t size() const { return FV.size(); }
  const std::uint8_t* data() const { return FV.data(); }
  std::uint8_t& operator[](std::size_t i) { return FV[i]; }
  const std::vector<std::uint8_t>& vecteur() const { return FV; }

private:
  // Room made first, then byte by byte: GCC 12 at -O2 warns, wrongly, of reads and
  // writes out of bounds when a range is inserted into a vector, or a vector grown.
  template <typename Iterateur>
  Octets& AjouterOctets(Iterateur debut, Iterateur fin) {
    const auto n = static_cast<std::size_t>(std::distance(debut, fin));
    if (FV.capacity() - FV.size() < n) {
      std::vector<std::uint8_t> plus;
      plus.reserve(std::max(FV.size() + n, 2 * FV.capacity()));
      plus.assign(FV.begin(), FV.end());
      FV.swap(plus);
    }
    for (; debut != fin; ++debut) FV.push_back(static_cast<std::uint8_t>(*debut));
    return *this;
  }

  std::vector<std::uint8_t> FV;
};

// A JPEG segment: the marker 0xFF code, the big-endian length (counting itself), the payload.
inline Octets SegmentJpeg(std::uint8_t code, const Octets& charge) {
  Octets s;
  s.U8(0xFF).U8(code).U16BE(static_cast<std::uint16_t>(charge.size() + 2)).Ajouter(charge);
  return s;
}

// Start-of-image marker followed by the given segments.
inline Octets Jpeg(std::initializer_list<Octets> segments) {
  Octets j{0xFF, 0xD8};
  for (const Octets& s : segments) j.Ajouter(s);
  return j;
}
