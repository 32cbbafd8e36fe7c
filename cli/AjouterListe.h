#pragma once
// The paths of a --files-from list, read for kolvo-report.

#include <string>
#include <vector>

#include "OptionsCommande.h"

// The paths of the --files-from list added to chemins; false once a failure is told.
// entreeOuverte: whether standard input was open when the program started.
bool AjouterListe(const TOptionsCommande& options, bool entreeOuverte, std::vector<std::string>& chemins);
