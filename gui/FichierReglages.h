#pragma once
// Where the window program keeps Kolvo.ini.

#include <QString>

// The settings file stands beside the program when the program's folder is writable and
// the program is not installed; else in the user's configuration folder, made when missing.
// dossierProgramme ends with "/". An installed program (its folder is a prefix's bin/, with
// the desktop entry under the prefix's share/) never writes beside itself, even when the
// superuser runs it: a system folder is no place for one user's settings.
//
// A Kolvo.ini beside a program that may not write there (a copy carried on a read-only
// medium, a folder protected by its owner) still holds the user's settings: while the
// configuration folder has none of its own, it is copied there whole, unknown lines and all,
// and the copy is read and written from then on. The file beside the program is never
// changed. Should the copy fail, the file beside the program is read, and its settings are
// only not saved.
QString FichierReglages(const QString& dossierProgramme);

// The folder the window opens on when none is remembered: for an installed program the
// user's pictures folder (XDG's), or the home folder when there is none, since its own
// folder (/usr/bin) holds no images; run from where it was built, the program's folder.
// Ends with "/".
QString DossierDeDepart(const QString& dossierProgramme);
