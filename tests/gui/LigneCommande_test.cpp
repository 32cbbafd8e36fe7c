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
  const Cas cas[] = {
      {{"/usr/bin/Kolvo"}, ""},
      {{"Kolvo", "/home/moi/Photos"}, "/home/moi/Photos"},
      {{"Kolvo", QString::fromUtf8("Été 2003/a.jpg")}, QString::fromUtf8("Été 2003/a.jpg")},
      {{"Kolvo", "--", "-tiret"}, "-tiret"},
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
    const TLigneCommande aide = AnalyserLigneCommande({"Kolvo", option, "/x"});
    EXPECT_EQ(aide.action, Action::kAide);
    // the command's name, not the path of the program that runs (here the test's own)
    EXPECT_TRUE(aide.texte.startsWith(QString::fromUtf8("Utilisation : Kolvo [options] [DOSSIER]\n")))
        << aide.texte.toStdString();
    EXPECT_TRUE(aide.texte.contains(QString::fromUtf8("Affiche cette aide."))) << aide.texte.toStdString();
    EXPECT_TRUE(aide.texte.contains(QString::fromUtf8("Affiche la version."))) << aide.texte.toStdString();
  }
  for (const char* option : {"--version", "-v"}) {
    const TLigneCommande version = AnalyserLigneCommande({"Kolvo", option});
    EXPECT_EQ(version.action, Action::kVersion);
    EXPECT_EQ(version.texte, "Kolvo 1.00\n");
  }
}

TEST(LigneCommande, ErreursDUsage_SaufOptionsDeQt) {
  struct Cas {
    QStringList arguments;
    bool optionsDeQt;
  };
  const Cas cas[] = {
      {{"Kolvo", "a", "b"}, false},
      {{"Kolvo", "--inconnue"}, false},
      {{"Kolvo", "-x"}, false},
      {{"Kolvo", "-platform", "offscreen", "/x"}, true},
      {{"Kolvo", "-style=fusion", "-reverse"}, true},
      {{"Kolvo", "-style", "fusion", "--inconnue"}, false},
  };
  for (const Cas& c : cas) {
    const TLigneCommande ligne = AnalyserLigneCommande(c.arguments);
    EXPECT_EQ(ligne.action, Action::kErreur) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(ligne.optionsDeQt, c.optionsDeQt) << c.arguments.join(' ').toStdString();
    EXPECT_FALSE(ligne.texte.isEmpty());
    EXPECT_TRUE(ligne.chemin.isEmpty());
  }
}
