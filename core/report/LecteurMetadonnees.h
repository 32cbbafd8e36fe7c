#pragma once
// The reader of the program: the EXIF items, then the IPTC items, of one image file.

#include "metadata/LireImage.h"
#include "metadata/ReglagesRegionaux.h"
#include "report/ConstruireRapport.h"

// With the recent formats, a file without IPTC datasets takes its IPTC items from its
// IPTC-NAA field, its XMP packet or its XMP sidecar.
LecteurImage LecteurMetadonnees(const TReglagesRegionaux& reglages, const TOptionsLecture& options = {});
