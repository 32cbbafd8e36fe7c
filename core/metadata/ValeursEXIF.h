#pragma once
// The EXIF values written as items: the bytes of an entry's payload made into the text the
// report shows. The items are written in place: the record keeps their room from one image
// to the next.

#include <cstddef>
#include <string>
#include <string_view>

#include "metadata/EnrImage.h"

// A code tag that was not met, or not in range.
inline constexpr int kAucuneValeur = -1;
// UserComment's character-code prefix.
inline constexpr std::size_t kTaillePrefixeCommentaire = 8;

// Model: the bytes before the first zero byte, trimmed. coupe says that the payload was
// longer than the bytes given.
void EcrireModele(std::string& item, std::string_view octets, bool coupe);

// YYYY:MM:DD HH:MM:SS becomes DD/MM/YYYY HH:MM:SS; the separators are not examined. Any
// other length leaves the item as it was.
void EcrireDate(std::string& item, std::string_view octets);

// UserComment: an 8-byte character-code prefix, then the text. Only the UNICODE prefix is
// looked at; any other text is taken as 8-bit bytes.
void EcrireCommentaire(std::string& item, std::string_view octets, bool coupe, bool motorola);

// Item 11: the white balance name, then, when the light source is known, one blank and its
// name (which may be empty). Either code is kAucuneValeur or in range.
void ComposerBalanceBlancs(int balanceBlancs, int sourceLumiere, TEnrImage& enr);
