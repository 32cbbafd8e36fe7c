#pragma once
// The reader of the program: the EXIF items, then the IPTC items, of one image file.

#include "metadata/ReglagesRegionaux.h"
#include "report/ConstruireRapport.h"

LecteurImage LecteurMetadonnees(const TReglagesRegionaux& reglages);
