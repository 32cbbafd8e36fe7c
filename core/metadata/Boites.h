#pragma once
// The boxes of ISO base media files (HEIF, AVIF, CR3) and of the JPEG XL container: a 32-bit
// big-endian size that counts the head, a four-character type, a 64-bit size after the type
// when the first is 1, and a size of 0 for a box that runs to the end of its parent.

#include <cstdint>
#include <string_view>

#include "metadata/Curseur.h"

// Four characters as one number, the first highest, as the file writes them.
constexpr std::uint32_t TypeBoite(std::string_view quatre) { return DecoderU32BE(quatre.data()); }

struct Boite {
  std::uint32_t type = 0;
  std::uint64_t contenu = 0;  // where the content begins
  std::uint64_t taille = 0;   // of the content
  std::uint64_t Fin() const { return contenu + taille; }
};

// A walk over the boxes that lie between two positions, one after the other. A box whose
// size runs past the end, or is smaller than its head, ends the walk; so does the count of
// boxes that any one walk may take, shared by a walk and its inner walks through the budget.
class ParcoursBoites {
 public:
  // The boxes that a reading may take in all: more than any sound file holds, few enough
  // that a forged file of empty boxes is walked at once.
  static constexpr unsigned kBoitesMax = 4096;

  ParcoursBoites(Curseur& curseur, std::uint64_t debut, std::uint64_t fin, unsigned& budget)
      : FCurseur(curseur), FPosition(debut), FFin(fin), FBudget(budget) {}

  // The next box, false when there is none or the walk is over.
  bool Suivante(Boite& boite);

 private:
  Curseur& FCurseur;
  std::uint64_t FPosition;
  std::uint64_t FFin;
  unsigned& FBudget;
};
