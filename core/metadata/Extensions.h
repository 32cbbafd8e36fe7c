#pragma once
// File types by extension: the text from the last dot on, compared after ASCII upper-casing,
// with the extensions of the catalogue of formats.

#include <string>
#include <string_view>

#include "metadata/Formats.h"

// The extension of a name, dot included, upper-cased; empty when the name has no dot.
std::string ExtensionMajuscule(std::string_view nom);

bool EstFichierJPEG(std::string_view nom);
bool EstCRW(std::string_view nom);
// Every type listed without the recent formats.
bool EstTypeImage(std::string_view nom);
// Every listed type, with the recent formats or without them.
bool EstTypeImage(std::string_view nom, bool formatsRecents);

// The layout of the name's format; kAucune for a type of no format.
Structure StructureDe(std::string_view nom);
