#pragma once
// The raw view as plain text.

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "report/Rapport.h"

// One line per line of the raw view, each ending with "\n"; the fields' control characters
// are made visible as AjouterVisible makes them, their other bytes written as they are.
void EcrireTexte(std::ostream& sortie, const TRapport& rapport);

// Appends line i of a raw view as EcrireTexte writes it, "\n" included.
void AjouterLigneTexte(std::string& sortie, const TVueBrute& brut, std::size_t i, std::string_view separateur);
