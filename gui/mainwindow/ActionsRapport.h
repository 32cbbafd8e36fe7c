#pragma once
// What the window tells of a report's action that failed. Saving is in the core
// (fichiers/SauvegarderVue.h), the clipboard's data in DonneesPressePapiers, printing in
// ImpressionRapport.

#include <QString>
#include <system_error>

// The system's own text for an error, in the user's language when the system has it.
QString TexteErreur(const std::error_code& erreur);
