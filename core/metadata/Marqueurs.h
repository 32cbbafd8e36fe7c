#pragma once
// The walk over the segment markers of a JPEG file.

#include <cstdint>

#include "metadata/Curseur.h"

inline constexpr std::uint8_t kOctetMarqueur = 0xFF;
inline constexpr std::uint8_t kMarqueurAPP1 = 0xE1;
inline constexpr std::uint8_t kMarqueurAPP13 = 0xED;

// Walks the segments two bytes at a time until the marker 0xFF code; on success the cursor
// stands on the segment's length field. From the beginning, the walk starts at position 2,
// past the start-of-image marker. Fill bytes are not skipped and markers without a length
// are read like the others; only the first segment with the code is ever found. A read past
// the end leaves the cursor failed.
bool ChercherMarqueur(Curseur& curseur, bool depuisDebut, std::uint8_t code);
