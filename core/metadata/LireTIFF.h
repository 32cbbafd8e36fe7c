#pragma once
// The reading of TIFF data: the EXIF items of IFD0, of the Exif sub-IFD and, for the ISO
// speed, of a Nikon maker note.

#include <cstdint>

#include "metadata/Curseur.h"
#include "metadata/EnrImage.h"
#include "metadata/ReglagesRegionaux.h"

// Reads the TIFF data whose header begins at the cursor into enr, as LireEXIF says; finBloc
// is where the data end at the latest (the end of their JPEG segment): no value is read from
// beyond, where other data lie. Returns true when the header's byte-order mark is valid.
bool LireTIFF(Curseur& curseur, std::uint64_t finBloc, TEnrImage& enr, const TReglagesRegionaux& reglages);
