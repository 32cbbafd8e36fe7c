#pragma once
// Whether the program may make files in a folder: one implementation file per system.

#include <QString>

// dossier ends with "/".
bool DossierInscriptible(const QString& dossier);
