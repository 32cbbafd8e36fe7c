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
