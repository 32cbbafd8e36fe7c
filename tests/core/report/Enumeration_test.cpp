#include "report/Enumeration.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "DossierTemporaire.h"
#include "UtilisateurOrdinaire.h"

namespace {

// "sub-folder/name" for each image, relative to the listed folder.
std::vector<std::string> Noms(const std::vector<TEnrNCI>& liste, const std::string& racine) {
  std::vector<std::string> noms;
  for (const TEnrNCI& enr : liste) noms.push_back(enr.Chemin.substr(racine.size()) + enr.Nom);
  return noms;
}

using Liste = std::vector<std::string>;

}  // namespace

TEST(ListerImages, TypesConnusSeulement_TriesParOctets) {
  DossierTemporaire d;
  for (const char* nom : {"b.jpg", "A.JPG", "a.jpeg", "notes.txt", "scan.tiff", ".hidden.jpg",
                          "sans-extension", "x.Cr2", "y.nef", "z.PNG", "w.raf.bak"}) {
    d.Ecrire(nom, "x");
  }
  d.Ecrire("2004/x.CR2", "x");

  EXPECT_EQ(Noms(ListerImages(d.Dossier(), false), d.Dossier()),
            (Liste{"A.JPG", "a.jpeg", "b.jpg", "x.Cr2", "y.nef", "z.PNG"}));
  EXPECT_EQ(Noms(ListerImages(d.Dossier(), true), d.Dossier()),
            (Liste{"A.JPG", "a.jpeg", "b.jpg", "x.Cr2", "y.nef", "z.PNG", "2004/x.CR2"}));
}

TEST(ListerImages, Recursif_ImagesDuDossierAvantSesSousDossiers) {
  DossierTemporaire d;
  d.Ecrire("Z.JPG", "x");
  d.Ecrire("0/a.jpg", "x");
  d.Ecrire("0/sous/b.jpg", "x");
  d.Ecrire("1/a.jpg", "x");
  d.Ecrire("0 bis/c.jpg", "x");
  d.Ecrire(".cache/cache.jpg", "x");

  const std::vector<TEnrNCI> liste = ListerImages(d.Dossier(), true);
  // the same name in two folders is listed twice, with the folder telling them apart
  EXPECT_EQ(Noms(liste, d.Dossier()),
            (Liste{"Z.JPG", "0 bis/c.jpg", "0/a.jpg", "0/sous/b.jpg", "1/a.jpg"}));
  EXPECT_EQ(liste[2].Chemin, d.Dossier() + "0/");
  EXPECT_EQ(liste[2].Nom, "a.jpg");
}

TEST(ListerImages, LienVersUnDossierParent_ParcoursFini) {
  DossierTemporaire d;
  DossierTemporaire ailleurs;
  d.Ecrire("a.jpg", "x");
  d.Ecrire("sous/b.jpg", "x");
  ailleurs.Ecrire("c.jpg", "x");
  std::filesystem::create_directory_symlink(d.Chemin(), d.Chemin() / "sous" / "boucle");
  std::filesystem::create_directory_symlink(d.Chemin() / "sous", d.Chemin() / "sous" / "encore");
  std::filesystem::create_directory_symlink(ailleurs.Chemin(), d.Chemin() / "lien");
  std::filesystem::create_symlink(d.Chemin() / "a.jpg", d.Chemin() / "lien-fichier.jpg");
  std::filesystem::create_symlink(d.Chemin() / "absent", d.Chemin() / "casse.jpg");

  // a link to a folder outside the way down is followed; links back up are not
  EXPECT_EQ(Noms(ListerImages(d.Dossier(), true), d.Dossier()),
            (Liste{"a.jpg", "casse.jpg", "lien-fichier.jpg", "lien/c.jpg", "sous/b.jpg"}));
}

TEST(ListerImages, DossierIllisible_SignaleEtIgnore) {
  DossierTemporaire d;
  d.Ecrire("a.jpg", "x");
  std::vector<std::string> signales;
  const auto signaler = [&](const std::string& dossier) { signales.push_back(dossier); };

  EXPECT_TRUE(ListerImages(d.Dossier() + "absent/", true, signaler).empty());
  EXPECT_EQ(signales, (Liste{d.Dossier() + "absent/"}));

  signales.clear();
  const std::string ferme = d.CreerDossier("ferme");
  d.Ecrire("ferme/b.jpg", "x");
  std::filesystem::permissions(d.Chemin() / "ferme", std::filesystem::perms::none);
  CommeUtilisateurOrdinaire([&] {
    EXPECT_EQ(Noms(ListerImages(d.Dossier(), true, signaler), d.Dossier()), (Liste{"a.jpg"}));
    EXPECT_EQ(signales, (Liste{ferme}));
  });
  std::filesystem::permissions(d.Chemin() / "ferme", std::filesystem::perms::owner_all);
}

TEST(ListerImages, SansDossier_ListeVide) {
  bool signale = false;
  EXPECT_TRUE(ListerImages("", true, [&](const std::string&) { signale = true; }).empty());
  EXPECT_FALSE(signale);
}

TEST(ComparerNCI, OrdreDesOctets) {
  struct Cas {
    TEnrNCI a;
    TEnrNCI b;
    int attendu;
  };
  const Cas cas[] = {
      {{"/p/", "A.JPG"}, {"/p/", "a.jpg"}, -1},            // case counts, capitals first
      {{"/p/", "IMG_10.JPG"}, {"/p/", "IMG_9.JPG"}, -1},   // no numeric order
      {{"/p/", "zz.jpg"}, {"/p/", "\xC3\xA9t\xC3\xA9.jpg"}, -1},  // bytes above 127 after
      {{"/p/", "Z.JPG"}, {"/p/0/", "a.jpg"}, -1},          // the folder's own files first
      {{"/p/0 bis/", "a.jpg"}, {"/p/0/", "a.jpg"}, -1},    // a blank sorts below "/"
      {{"/p/", "a.jpg"}, {"/p/", "a.jpg"}, 0},
      {{"/p/", "a.jpg"}, {"/p/", "a.jpgx"}, -1},           // a prefix comes first
      {{"/p/", "b.jpg"}, {"/p/", "a.jpg"}, 1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.a.Chemin + c.a.Nom + " / " + c.b.Chemin + c.b.Nom);
    EXPECT_EQ(ComparerNCI(c.a, c.b), c.attendu);
    EXPECT_EQ(ComparerNCI(c.b, c.a), -c.attendu);
  }
}
