#pragma once
// A report's view saved to a file, replacing the file whole.

#include <string>
#include <system_error>

#include "report/ModeVue.h"
#include "report/Rapport.h"

// The whole view to a file: the formatted view as RTF, the raw view as plain text, whatever
// the name's extension.
std::error_code SauvegarderVue(const TRapport& rapport, EModeVue mode, const std::string& chemin);
