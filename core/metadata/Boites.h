#pragma once
// The boxes and chunks that files of several formats are made of, one after the other, each
// a head (its size and four-character type) and its content.

#include <cstdint>
#include <string_view>

#include "metadata/Curseur.h"

// Four characters as one number, the first highest, as the file writes them.
constexpr std::uint32_t TypeBoite(std::string_view quatre) { return DecoderU32BE(quatre.data()); }

// How the heads of a format are written.
enum class FormeBoites {
  // ISO base media files (HEIF, AVIF, CR3) and the JPEG XL container: a 32-bit big-endian
  // size that counts the head, the type, a 64-bit size after the type when the first is 1,
  // and a size of 0 for a box that runs to the end of its parent.
  kISOBMFF,
  // RIFF (WebP): the type, then the content's 32-bit little-endian size; a chunk of odd size
  // is followed by one byte of padding.
  kRIFF,
  // PNG: the content's 32-bit big-endian size, then the type; a 4-byte CRC follows the
  // content, which the last chunk may lack.
  kPNG,
};

struct Boite {
  std::uint32_t type = 0;
  std::uint64_t contenu = 0;  // where the content begins
  std::uint64_t taille = 0;   // of the content
};

// A walk over the boxes of a cursor's box, from the cursor's position, one after the other.
// A box that runs past the end of the walked box, or is smaller than its head, ends the walk;
// so does the count of boxes that any one reading may take, shared by a walk and its inner
// walks through the budget. Nothing outside the walked box is ever read.
class ParcoursBoites {
public:
  // The boxes that a reading may take in all: more than any sound file holds, few enough
  // that a forged file of empty boxes is walked at once.
  static constexpr unsigned kBoitesMax = 4096;

  ParcoursBoites(const Curseur& boite, FormeBoites forme, unsigned& budget)
      : FBoite(boite), FPosition(boite.Position()), FForme(forme), FBudget(budget) {}

  // The next box, false when there is none or the walk is over.
  bool Suivante(Boite& boite);
  // A box's content, as a cursor bounded by it.
  Curseur Contenu(const Boite& boite) const { return FBoite.Sous(boite.contenu, boite.taille); }

private:
  const Curseur FBoite;
  std::uint64_t FPosition;  // of the next box's head
  FormeBoites FForme;
  unsigned& FBudget;
};
