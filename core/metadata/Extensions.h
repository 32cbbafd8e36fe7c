#pragma once
// File types by extension: the text from the last dot on, compared after ASCII upper-casing.

#include <string>
#include <string_view>

// The extension of a name, dot included, upper-cased; empty when the name has no dot.
std::string ExtensionMajuscule(std::string_view nom);

bool EstFichierJPEG(std::string_view nom);  // ".JPG", ".JPEG"
bool EstCRW(std::string_view nom);          // ".CRW"
// Every listed image type: JPEG, ".CRW", ".CR2", ".NEF", ".MRW", ".ORF", ".PEF", ".RAF",
// ".TIF", ".PNG".
bool EstTypeImage(std::string_view nom);

// The types that the recent formats add to the list: TIFF-structured raws and ".TIFF", ISO
// base media files (HEIF, AVIF, CR3), WebP and JPEG XL.
bool EstTypeImageRecent(std::string_view nom);
// Every listed type, with the recent formats or without them.
bool EstTypeImage(std::string_view nom, bool formatsRecents);

// How a file of a type is laid out, as the readers of the recent formats see it.
enum class Structure { kAucune, kJPEG, kTIFF, kISOBMFF, kRIFF, kPNG, kJXL };
// The TIFF-structured types include the former ones (".TIF", ".CR2", ".NEF", ".ORF", ".PEF").
Structure StructureDe(std::string_view nom);
// Only the types that the recent formats add.
bool EstTIFFRecent(std::string_view nom);
