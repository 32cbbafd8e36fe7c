#pragma once
// What the window does with a report view: clipboard data, saving through the core's
// writers, printing.

#include <QString>
#include <functional>
#include <ostream>
#include <string>
#include <system_error>

#include "mainwindow/DessinRapport.h"

class QFont;
class QMimeData;
class QPrinter;
class TVueRapport;

// The lines of the formatted view between two places, runs cut at the columns: what a copy
// of a selection carries with its styles.
std::vector<TLigneFormatee> ExtraitFormate(const TRapport& rapport, TPositionTexte debut, TPositionTexte fin);

// The view's selection for the clipboard: plain text always; for the formatted view also RTF
// ("text/rtf" and "application/rtf") and HTML, from the core's writers.
QMimeData* DonneesPressePapiers(const TVueRapport& vue);

// Writes a file through a new file beside it renamed over it: a write that fails leaves the
// former file whole. ecrire returns false when it could not write everything.
std::error_code RemplacerPar(const std::string& chemin, const std::function<bool(std::ostream&)>& ecrire);

// The whole view to a file: the formatted view as RTF, the raw view as plain text, whatever
// the name's extension.
std::error_code SauvegarderVue(const TRapport& rapport, EModeVue mode, const std::string& chemin);

// The system's own text for an error, in the user's language when the system has it.
QString TexteErreur(const std::error_code& erreur);

// Prints the view over the printer's printable area, page after page, in its styles.
// Returns the number of pages printed.
int ImprimerVue(const TRapport& rapport, EModeVue mode, const QFont& police, QPrinter& imprimante);
