#pragma once
// The shot's settings that Pentax cameras write in the udta box of their movies: a block that
// begins with the maker's name, its little-endian fields at fixed places.

#include "metadata/Curseur.h"
#include "metadata/EXIFDuXMP.h"

// Writes into valeurs, as the texts of the EXIF tags they stand for, the exposure time, the
// aperture, the focal length, the ISO speed and the white balance of a `TAGS` block whose
// content is tags; a block of another maker, or too short, gives nothing.
void LireReglagesPentax(Curseur tags, ValeursEXIFDuXMP& valeurs);
