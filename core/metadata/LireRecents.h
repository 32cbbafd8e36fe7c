#pragma once
// The readings that the recent formats add: the EXIF items of the recent containers, and
// the IPTC items of a file without an IPTC segment, from its IPTC-NAA field or from XMP.

#include <string>

#include <optional>

#include "metadata/Conteneurs.h"
#include "metadata/EnrImage.h"
#include "metadata/Formats.h"
#include "metadata/ReglagesRegionaux.h"
#include "metadata/SourceOctets.h"

// What the container of a HEIF/AVIF/CR3, WebP, PNG or JPEG XL file holds, read once for both
// its EXIF items and its XMP packet: its reading may cost much (JPEG XL's compressed boxes).
using ConteneurLu = std::optional<MetadonneesConteneur>;

// The EXIF items of a file of a container format (HEIF/AVIF/CR3, WebP, PNG, JPEG XL), as the
// TIFF reader gives them for the TIFF data that the file holds; for a CR3 file without an ISO
// speed in its Exif data, the Canon maker note's. False when the format has no container or
// no TIFF header was found. The caller has cleared the items. conteneur keeps what the
// container holds.
bool LireEXIFConteneur(const TFormat& format, SourceOctets& fichier, TEnrImage& enr, const TReglagesRegionaux& reglages,
                       ConteneurLu& conteneur);

// For a file whose EXIF reading gave no item: the XMP forms of the EXIF tags in the file's
// own packet (the one LireIPTCAutresSources reads, never a sidecar), as LireEXIFDuXMP reads
// them. True when the packet held one. conteneur keeps what the container holds.
bool LireEXIFDuXMPDuFichier(const TFormat& format, SourceOctets& fichier, TEnrImage& enr,
                            const TReglagesRegionaux& reglages, ConteneurLu& conteneur);

// The items that the TIFF data of a Panasonic RW2/RWL file lack: the ISO speed from the raw
// directory's own field (0x0017); then any EXIF item but the orientation from the Exif
// segment of the JPEG that the field 0x002E holds, read inside that field's bytes alone.
// The caller has read the TIFF data.
void CompleterPanasonic(SourceOctets& fichier, TEnrImage& enr, const TReglagesRegionaux& reglages);

// For a file whose IPTC reading found nothing: the datasets of the IPTC-NAA field of a
// TIFF-structured file; failing them, the XMP packet of the file (a JPEG's APP1 XMP segment,
// a TIFF field, a container's box or chunk), in UTF-8, UTF-16 or UTF-32; failing that, the
// sidecar NAME.xmp beside it (the extension in any case), looked for through voisins unless it
// is null. Sets the IPTC flags when one of them gave a property; otherwise leaves the record as
// it is, but for a sidecar that could not be opened or read, told in erreurAnnexe and
// annexeIllisible. A container already read in conteneur is not read again.
void LireIPTCAutresSources(const std::string& chemin, SourceOctets& fichier, TEnrImage& enr, ConteneurLu& conteneur,
                           TFichiersVoisins* voisins);
