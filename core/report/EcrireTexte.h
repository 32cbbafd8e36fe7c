#pragma once
// The raw view as plain text.

#include <ostream>

#include "report/Rapport.h"

// One line per line of the raw view, each ending with "\n".
void EcrireTexte(std::ostream& sortie, const TRapport& rapport);
