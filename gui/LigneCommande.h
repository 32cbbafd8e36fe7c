#pragma once
// The command line of the window program: kolvo [DOSSIER], --help, --version.

#include <QString>
#include <QStringList>

struct TLigneCommande {
  enum class Action { kOuvrir, kAide, kVersion, kErreur };
  Action action = Action::kOuvrir;
  QString chemin;  // the folder, or a file of it, to select at start; empty when none
  QString texte;   // the help, the version, or what is wrong with the arguments
  // The error comes only from options of Qt's own (-platform, -style...), which the window
  // application takes out of the arguments before they are read again.
  bool optionsDeQt = false;
};

// The name the window program is started by: "kolvo", "Kolvo" on Windows.
QString CommandeKolvo();

// arguments: the program's name first, as QCoreApplication::arguments() gives them. Needs
// no application object; the help is in French once Qt's French texts are installed.
TLigneCommande AnalyserLigneCommande(const QStringList& arguments);
