#pragma once
// The walk over the segments of a JPEG file: each is the marker byte 0xFF and a code, then a
// big-endian length that counts its own two bytes, then the segment's content.

#include <cstdint>

#include "metadata/Curseur.h"

inline constexpr std::uint8_t kOctetMarqueur = 0xFF;
inline constexpr std::uint8_t kMarqueurAPP1 = 0xE1;
inline constexpr std::uint8_t kMarqueurAPP13 = 0xED;
// The first segment follows the two bytes of the start-of-image marker.
inline constexpr std::uint64_t kPositionApresSOI = 2;
// A segment's length counts its own field.
inline constexpr std::uint16_t kTailleChampLongueur = 2;

// One segment after the other from the cursor's position. Fill bytes are not skipped and
// markers without a length are read like the others; what ends the walk besides is the
// caller's to say. A read past the end leaves the cursor failed.
class ParcoursSegments {
public:
  explicit ParcoursSegments(Curseur& curseur) : FC(curseur) {}

  // The next segment's code; the cursor then stands on its length field. False at the end
  // or at a byte other than 0xFF.
  bool Suivant(std::uint8_t& code);
  // The length of the segment whose code was just read, its two bytes counted; the cursor
  // stands past it. False when it is missing or shorter than its own field.
  bool Longueur(std::uint16_t& longueur);
  // Moves to the next segment's marker, past the segment whose length was read.
  void Passer() { FC.Aller(FTete + FLongueur); }

private:
  Curseur& FC;
  std::uint64_t FTete = 0;  // the position of the length field
  std::uint16_t FLongueur = 0;
};

// Walks the segments until the marker 0xFF code; on success the cursor stands on the
// segment's length field. From the beginning, the walk starts past the start-of-image
// marker. Only the first segment with the code is ever found, wherever it lies.
bool ChercherMarqueur(Curseur& curseur, bool depuisDebut, std::uint8_t code);
