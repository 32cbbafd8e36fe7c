#pragma once
// The reader of the program: the EXIF items, then the IPTC items, of one image file.

#include <cstdint>
#include <span>

#include "metadata/LireImage.h"
#include "metadata/ReglagesRegionaux.h"
#include "metadata/SourceOctets.h"
#include "report/ConstruireRapport.h"

// The EXIF items, then the IPTC items, of the image file open as fichier; chemin picks the
// readers.
void LireMetadonnees(const std::string& chemin, SourceOctets& fichier, TEnrImage& enr,
                     const TReglagesRegionaux& reglages, const TOptionsLecture& options = {});

// With the recent formats, a file without IPTC datasets takes its IPTC items from its
// IPTC-NAA field, its XMP packet or its XMP sidecar.
LecteurImage LecteurMetadonnees(const TReglagesRegionaux& reglages, const TOptionsLecture& options = {});

// The same reading of an image held in memory, which has no name and no folder: its type is
// told by its first bytes, and nothing is looked for beside it.
void LireMetadonneesEnMemoire(std::span<const std::uint8_t> octets, TEnrImage& enr, const TReglagesRegionaux& reglages,
                              const TOptionsLecture& options = {});
