/*
 * Checks how AnalyserLigneCommande turns an argument list into an action, with the folder to open
 * or the text to print. The tests run small tables of argument lists through the function, without
 * opening a window. An error carries a text, no folder, and a flag that sets Qt's own options
 * apart from other mistakes.
 */
#include "LigneCommande.h"

#include <gtest/gtest.h>

namespace {

using Action = TLigneCommande::Action;

}  // namespace

TEST(LigneCommande, DossierFacultatif) {
  struct Cas {
    QStringList arguments;
    QString chemin;
  };
  // After "--" a leading dash no longer makes an option, so "-tiret" is a folder. An empty list,
  // without even the command's name, opens with no folder.
  const Cas cas[] = {
      {{"/usr/bin/kolvo"}, ""},
      {{"kolvo", "/home/moi/Photos"}, "/home/moi/Photos"},
      {{"kolvo", QString::fromUtf8("Été 2003/a.jpg")}, QString::fromUtf8("Été 2003/a.jpg")},
      {{"kolvo", "--", "-tiret"}, "-tiret"},
      {{}, ""},
  };
  for (const Cas& c : cas) {
    const TLigneCommande ligne = AnalyserLigneCommande(c.arguments);
    EXPECT_EQ(ligne.action, Action::kOuvrir) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(ligne.chemin, c.chemin);
  }
}

TEST(LigneCommande, AideEtVersionEnFrancais) {
  for (const char* option : {"--help", "-h"}) {
    // The folder after the option does not keep the help from being chosen.
    const TLigneCommande aide = AnalyserLigneCommande({"kolvo", option, "/x"});
    EXPECT_EQ(aide.action, Action::kAide);
    // the command's name, not the path of the program that runs (here the test's own)
    EXPECT_TRUE(aide.texte.startsWith(QString::fromUtf8("Utilisation : kolvo [options] [DOSSIER]\n")))
        << aide.texte.toStdString();
    EXPECT_TRUE(aide.texte.contains(QString::fromUtf8("Affiche cette aide."))) << aide.texte.toStdString();
    EXPECT_TRUE(aide.texte.contains(QString::fromUtf8("Affiche la version."))) << aide.texte.toStdString();
  }
  for (const char* option : {"--version", "-v", "-V"}) {
    const TLigneCommande version = AnalyserLigneCommande({"kolvo", option});
    EXPECT_EQ(version.action, Action::kVersion);
    EXPECT_EQ(version.texte, "kolvo 1.00\n");
  }
}

TEST(LigneCommande, ErreursDUsage_SaufOptionsDeQt) {
  struct Cas {
    QStringList arguments;
    bool optionsDeQt;
  };
  // The flag is true when Qt's options are the only ones not recognised; with "--inconnue" after
  // "-style fusion", another mistake remains and it is false.
  const Cas cas[] = {
      {{"kolvo", "a", "b"}, false},
      {{"kolvo", "--inconnue"}, false},
      {{"kolvo", "-x"}, false},
      {{"kolvo", "-platform", "offscreen", "/x"}, true},
      {{"kolvo", "-style=fusion", "-reverse"}, true},
      {{"kolvo", "-style", "fusion", "--inconnue"}, false},
  };
  for (const Cas& c : cas) {
    const TLigneCommande ligne = AnalyserLigneCommande(c.arguments);
    EXPECT_EQ(ligne.action, Action::kErreur) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(ligne.optionsDeQt, c.optionsDeQt) << c.arguments.join(' ').toStdString();
    EXPECT_FALSE(ligne.texte.isEmpty());
    EXPECT_TRUE(ligne.chemin.isEmpty());
  }
}
