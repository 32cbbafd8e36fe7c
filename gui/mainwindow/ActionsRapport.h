#pragma once
// What the window does with a report: saving through the core's writers. The clipboard's
// data are in DonneesPressePapiers, printing in ImpressionRapport.

#include <QString>
#include <functional>
#include <ostream>
#include <string>
#include <system_error>

#include "mainwindow/DessinRapport.h"

// Writes a file through a new file beside it renamed over it: a write that fails leaves the
// former file whole. ecrire returns false when it could not write everything.
std::error_code RemplacerPar(const std::string& chemin, const std::function<bool(std::ostream&)>& ecrire);

// The whole view to a file: the formatted view as RTF, the raw view as plain text, whatever
// the name's extension.
std::error_code SauvegarderVue(const TRapport& rapport, EModeVue mode, const std::string& chemin);

// The system's own text for an error, in the user's language when the system has it.
QString TexteErreur(const std::error_code& erreur);
