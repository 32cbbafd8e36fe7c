#pragma once
// The raw view as JSON, for scripts: one array, one object per reported image.

#include <ostream>
#include <string>
#include <string_view>

#include "report/Rapport.h"

// A text as a JSON string, quotes included, escaped by Qt's JSON writer. Bytes that are
// not UTF-8 (file names) are first made text by the project's rule.
std::string ChaineJSON(std::string_view octets);

// One object per line of the raw view after its header, whose fields are the keys, in
// their order ("Chemin", "Image", then the ticked items' labels); UTF-8.
void EcrireJSON(std::ostream& sortie, const TRapport& rapport);
