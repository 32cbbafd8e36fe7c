#pragma once
// The EXIF reader: items 0 to 12 of an image, taken from the TIFF data inside the first APP1
// segment of a JPEG file or at a fixed position of a TIFF-structured raw file.

#include <cstdint>
#include <string>

#include "metadata/EnrImage.h"
#include "metadata/ReglagesRegionaux.h"
#include "metadata/SourceOctets.h"

// The start position that asks for the APP1 segment of a JPEG file to be searched.
inline constexpr std::int64_t kChercherAPP1 = -1;

// Reads the EXIF items into enr, which the caller has cleared beforehand (Orientation "1");
// only IFD0, the Exif sub-IFD and, for the ISO speed, a Nikon maker note are read. debut is
// kChercherAPP1 or the absolute position of a TIFF header; all offsets of the TIFF data count
// from that header. Returns true when a TIFF header with a valid byte-order mark was found.
// A value is read only from inside its TIFF data (for a JPEG, its APP1 segment) and the
// source: an entry whose value is elsewhere, or whose size cannot be, is skipped alone.
// A read failure ends the reading at once and keeps the items stored so far; the white
// balance (item 11) is composed only when the reading went to its end. The flags of the
// record are never touched.
bool LireEXIF(SourceOctets& source, std::int64_t debut, TEnrImage& enr, const TReglagesRegionaux& reglages);

// Searches the APP1 segment of a JPEG that begins at debutJpeg inside the source (the embedded
// JPEG of a RAF file): as with kChercherAPP1, but the walk starts at debutJpeg + 2.
bool LireEXIFDansJpeg(SourceOctets& source, std::uint64_t debutJpeg, TEnrImage& enr,
                      const TReglagesRegionaux& reglages);
