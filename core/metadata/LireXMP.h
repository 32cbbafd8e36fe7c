#pragma once
// The IPTC items of an XMP packet: the IPTC Core properties that match the 14 items, read
// with the cleaning and joining rules of the IPTC datasets.

#include <string>
#include <string_view>

#include "metadata/EnrImage.h"
#include "metadata/ReglagesRegionaux.h"

// Reads the properties into items 13 to 26, which the caller has cleared; true when one of
// them was met. A packet that is not well-formed XML gives nothing, even what came before the
// fault, and so does one with a document type declaration (and with it every entity and
// external reference). Each value is cut as the other readers cut their texts, and so is the
// joined text of a repeatable property.
bool LireXMP(std::string_view paquet, TEnrImage& enr);

// For a file without EXIF data: the XMP forms of the EXIF tags (tiff:Model,
// exif:DateTimeOriginal, exif:FNumber, exif:ExposureTime, exif:ISOSpeedRatings, the flash's
// exif:Fired, exif:FocalLength, exif:FocalLengthIn35mmFilm, tiff:Orientation,
// exif:ExposureProgram, exif:MeteringMode, exif:WhiteBalance with exif:LightSource,
// exif:UserComment) written into items 0 to 12 by the EXIF reader's rules; an item whose
// property is absent or does not read is left as it is. True when one of them was met in a
// well-formed packet; a packet given up gives nothing.
bool LireEXIFDuXMP(std::string_view paquet, TEnrImage& enr, const TReglagesRegionaux& reglages);
