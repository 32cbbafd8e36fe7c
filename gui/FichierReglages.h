#pragma once
// Where the window program keeps Kolvo.ini.

#include <QString>

// The settings file stands beside the program when the program's folder is writable and
// the program is not installed; else in the user's configuration folder, made when missing.
// dossierProgramme ends with "/". An installed program (its folder is a prefix's bin/, with
// the desktop entry under the prefix's share/) never writes beside itself, even when the
// superuser runs it: a system folder is no place for one user's settings.
QString FichierReglages(const QString& dossierProgramme);
