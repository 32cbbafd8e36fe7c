#pragma once
// The EXIF items of one image file, read by the reader that its extension calls for.

#include <string>

#include "metadata/EnrImage.h"
#include "metadata/ReglagesRegionaux.h"

// Clears items 0 to 12 (Orientation to "1"), reads them from the file, or from the ".THM"
// companion of a ".CRW" file, and sets bEXIF when the reader found its data and an item
// other than Orientation holds a value. Items 13 to 26 and the IPTC flags are untouched.
void LireImage(const std::string& chemin, TEnrImage& enr, const TReglagesRegionaux& reglages);
