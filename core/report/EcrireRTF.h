#pragma once
// The formatted view as an RTF document.

#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "report/Rapport.h"

// A text as RTF document text: braces and backslashes escaped, a tab as \tab, every other
// character outside printable ASCII as a Unicode escape with a one-character fallback, so
// that no text can change the document's structure. Bytes that are not UTF-8 are taken as
// Windows-1252, as the readers store texts.
std::string TexteRTF(std::string_view texte);
// The same, appended to rtf.
void AjouterTexteRTF(std::string& rtf, std::string_view texte);

// One paragraph per line of the formatted view, with its indent and the attributes of each
// run; the colours used are in the document's colour table.
void EcrireRTF(std::ostream& sortie, const TRapport& rapport);
// The same document from lines given as they are.
void EcrireRTF(std::ostream& sortie, std::span<const TLigneFormatee> lignes);

// The same document as small as RTF readers allow, for the clipboard: an indent or a
// character attribute is written only where it changes, and paragraphs and runs inherit it
// from those before them. A saved file keeps the form above, each run with all of its
// attributes.
void EcrireRTFCompact(std::ostream& sortie, const TRapport& rapport);
void EcrireRTFCompact(std::ostream& sortie, std::span<const TLigneFormatee> lignes);
