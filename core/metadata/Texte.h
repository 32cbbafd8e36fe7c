#pragma once
// Byte and text rules shared by the readers.

#include <cstddef>
#include <string>
#include <string_view>

// Removes every byte up to 0x20 (blanks and control characters) at both ends.
std::string_view RognerOctets(std::string_view octets);

// The bytes before the first zero byte (all of them when there is none).
std::string_view AvantZero(std::string_view octets);

// Bytes read from a file, as stored in a record: strict UTF-8 is kept as it stands, any
// other byte string is decoded as Windows-1252.
std::string VersUtf8(std::string_view octets);
// The same, appended to texte: a record's items keep their room from one image to the next.
void AjouterEnUtf8(std::string& texte, std::string_view octets);
// Applies the rule to the bytes of texte from position debut on, in place.
void RendreUtf8(std::string& texte, std::size_t debut);

// True when the bytes are strict UTF-8: no overlong form, no surrogate, nothing above
// U+10FFFF.
bool EstUtf8Strict(std::string_view octets);

// Appends the UTF-8 form of a code point (U+0000 to U+10FFFF, surrogates excluded).
void AjouterUtf8(std::string& texte, char32_t point);
