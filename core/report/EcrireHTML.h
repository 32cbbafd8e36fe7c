#pragma once
// The formatted view as an HTML fragment, for the clipboard: other programs paste the
// report with its styles.

#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "report/Rapport.h"

// A text made safe inside an HTML element or a quoted attribute: &, <, >, " and ' escaped.
// Bytes that are not UTF-8 are taken as Windows-1252, as the readers store texts.
std::string TexteHTML(std::string_view texte);
// The same, appended to html.
void AjouterTexteHTML(std::string& html, std::string_view texte);

// One paragraph per line of the formatted view, with its indent and the attributes of each
// run. Blanks are kept as they are, lines never wrap. A report holds a few indents and run
// styles over hundreds of thousands of lines: each has a class in the document's style
// sheet, the most used run style is the body's and its runs are written bare, so that a
// line costs little beyond its text.
void EcrireHTML(std::ostream& sortie, const TRapport& rapport);
// The same for lines of the formatted view given one by one (a part of a view).
void EcrireHTML(std::ostream& sortie, std::span<const TLigneFormatee> lignes);
