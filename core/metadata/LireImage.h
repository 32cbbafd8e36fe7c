#pragma once
// The EXIF items of one image file, read by the reader that its extension calls for.

#include <string>

#include "metadata/EnrImage.h"
#include "metadata/LireRecents.h"
#include "metadata/ReglagesRegionaux.h"
#include "metadata/SourceOctets.h"

// What a reading takes in besides the former types.
struct TOptionsLecture {
  // The recent formats: TIFF-structured raws, HEIF/AVIF/CR3, WebP, PNG's eXIf, JPEG XL, movies.
  bool formatsRecents = false;
  // Where the ".THM" companion of a ".CRW" file and the XMP sidecar are looked for beside the
  // file; none for bytes that lie in no folder (an image on standard input).
  TFichiersVoisins* voisins = nullptr;
};

// Clears items 0 to 12 (Orientation to "1"), reads them from the image file open as fichier,
// or from the ".THM" companion of a ".CRW" file, and sets bEXIF when the reader found its data
// and an item other than Orientation holds a value. Items 13 to 26 and the IPTC flags are
// untouched. chemin picks the reader and finds the companion, which is opened on its own
// through options.voisins.
void LireImage(const std::string& chemin, SourceOctets& fichier, TEnrImage& enr, const TReglagesRegionaux& reglages,
               const TOptionsLecture& options = {});
// The same, keeping in conteneur what a recent container holds, for the IPTC reading that
// follows: the container is read once.
void LireImage(const std::string& chemin, SourceOctets& fichier, TEnrImage& enr, const TReglagesRegionaux& reglages,
               const TOptionsLecture& options, ConteneurLu& conteneur);
