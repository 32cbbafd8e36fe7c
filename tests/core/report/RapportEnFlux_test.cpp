#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "DossierTemporaire.h"
#include "Iptc.h"
#include "Octets.h"
#include "Tiff.h"
#include "io/LecturesAnticipees.h"
#include "report/ConstruireRapport.h"
#include "report/EcrireCSV.h"
#include "report/EcrireRTF.h"
#include "report/EcrireTexte.h"
#include "report/Enumeration.h"
#include "report/LecteurMetadonnees.h"
#include "report/ListeEnFlux.h"
#include "report/ProduireRapport.h"

namespace {

Octets JpegExif(const Tiff& t) {
  return Jpeg({SegmentJpeg(0xE0, Octets().Texte("JFIF").Zeros(10)), SegmentExif(t.Construire())});
}

// A folder of many kinds of file: full EXIF in both byte orders, EXIF naming a camera whose
// model holds separators, quotes and a line break, IPTC only, no metadata, a file cut short,
// a name holding a line break, and the same in a sub-folder.
void RemplirDossier(const DossierTemporaire& d, const std::string& sousDossier) {
  for (int i = 0; i < 40; ++i) {
    const std::string n = sousDossier + std::to_string(i);
    switch (i % 6) {
      case 0: d.Ecrire(n + ".jpg", JpegExif(ExempleComplet(i % 4 == 0))); break;
      case 1: {
        Tiff t(false);
        t.Ascii(tiff::kTagModel, "Mod|ele, \"" + std::to_string(i) + "\"\nbis");
        d.Ecrire(n + (kNomsDeTousOctets ? "\n saut.jpg" : " saut.jpg"), JpegExif(t));
        break;
      }
      case 2:
        d.Ecrire(n + ".jpg", JpegIptc(DataSetsIptc().DataSet(105, "=Titre " + std::to_string(i)).DataSet(80, "moi")));
        break;
      case 3: d.Ecrire(n + ".jpg", Octets{0xFF, 0xD8, 0xFF, 0xD9}); break;
      case 4: d.Ecrire(n + ".jpg", Tronquer(JpegExif(ExempleComplet(true)), 60)); break;
      default: d.Ecrire(n + ".tif", ExempleComplet(false).Construire()); break;
    }
  }
}

struct Sorties {
  std::string texte;
  std::string csv;
  std::vector<TEnrPositions> positions;
  int nbRapportees = 0;
};

// The reader of kolvo-report: read in turn, or ahead on worker threads.
TRapport Construire(const std::vector<TEnrNCI>& images, const TChoixRapport& choix, int nbFils,
                    const RecevoirLigneBrute* recevoir) {
  const LecteurImage direct = LecteurMetadonnees(ReglagesFrancais());
  const std::vector<bool> cochees(images.size(), true);
  if (nbFils == 0 && recevoir == nullptr) return ConstruireRapport(images, cochees, choix, direct);
  std::vector<std::string> chemins;
  for (const TEnrNCI& image : images) chemins.push_back(image.Chemin + image.Nom);
  // a small window, so that the readers wait for the builder often
  TLecturesAnticipees lectures(std::move(chemins), TFilsLecture{nbFils, nbFils}, direct, 4);
  const LecteurEntree suivante = [&lectures](std::size_t) -> const TEnrImage& { return lectures.Suivante(); };
  return *ConstruireRapportDepuis(images, cochees, choix, suivante, recevoir, {}, nullptr);
}

}  // namespace

// Streamed row by row, the raw view is written exactly as the whole report writes it, and
// the positions and the count are the same, whatever the number of reading threads.
TEST(RapportEnFlux, MemesOctetsQueLeRapportEntier) {
  DossierTemporaire d;
  RemplirDossier(d, "");
  d.CreerDossier("sous");
  RemplirDossier(d, "sous/");
  TOptionsListe recursive;
  recursive.recursif = true;
  const std::vector<TEnrNCI> images = ListerImages(d.Dossier(), recursive);
  ASSERT_EQ(images.size(), 80u);

  struct Cas {
    const char* nom;
    std::bitset<kNbItems> items;
    std::string separateur;
  };
  const Cas cas[] = {
      {"tous les items", std::bitset<kNbItems>().set(), "|"},
      {"EXIF seul, sans separateur", std::bitset<kNbItems>(0x3), ""},
      {"IPTC seul", std::bitset<kNbItems>().set(13).set(20), ";"},
  };
  for (const Cas& c : cas) {
    TChoixRapport choix;
    choix.items = c.items;
    choix.separateur = c.separateur;
    choix.dossierLu = d.Dossier();
    choix.lectureRecursive = true;
    const TRapport entier = Construire(images, choix, 0, nullptr);
    ASSERT_GT(entier.nbRapportees, 10);
    std::ostringstream texteAttendu;
    EcrireTexte(texteAttendu, entier);
    std::ostringstream csvAttendu;
    EcrireCSV(csvAttendu, entier);

    for (const int nbFils : {0, 1, 3}) {
      SCOPED_TRACE(std::string(c.nom) + ", threads " + std::to_string(nbFils));
      Sorties s;
      std::size_t lignesRecues = 0;
      const RecevoirLigneBrute recevoir = [&](const TVueBrute& brut, std::size_t i) {
        // the row handed over is the only one kept
        EXPECT_EQ(brut.NbLignes(), 1u);
        ++lignesRecues;
        AjouterLigneTexte(s.texte, brut, i, choix.separateur);
        AjouterLigneCSV(s.csv, brut, i);
      };
      const TRapport flux = Construire(images, choix, nbFils, &recevoir);
      EXPECT_EQ(s.texte, texteAttendu.str());
      EXPECT_EQ(s.csv, csvAttendu.str());
      EXPECT_EQ(lignesRecues, entier.brut.NbLignes());
      EXPECT_EQ(flux.positions, entier.positions);
      EXPECT_EQ(flux.nbRapportees, entier.nbRapportees);
      EXPECT_EQ(flux.brut.NbLignes(), 0u);
      EXPECT_EQ(flux.NbLignesFormatees(), 0u);
    }
  }
}

// The document written from the compact model is the one written from its lines made one by
// one: the colour table it takes from the model matches the lines.
TEST(RapportEnFlux, RtfDuModeleCompact_MemeQueDeSesLignes) {
  DossierTemporaire d;
  RemplirDossier(d, "");
  const std::vector<TEnrNCI> images = ListerImages(d.Dossier(), TOptionsListe());
  for (const bool vide : {false, true}) {
    TChoixRapport choix;
    choix.items.set();
    choix.dossierLu = d.Dossier() + "{\\b}";
    const TRapport r = Construire(vide ? std::vector<TEnrNCI>{} : images, choix, 0, nullptr);
    std::vector<TLigneFormatee> lignes;
    for (std::size_t i = 0; i < r.NbLignesFormatees(); ++i) lignes.push_back(r.LigneFormatee(i));
    EXPECT_EQ(lignes.empty(), vide);
    std::ostringstream modele;
    EcrireRTF(modele, r);
    std::ostringstream deSesLignes;
    EcrireRTF(deSesLignes, lignes);
    EXPECT_EQ(modele.str(), deSesLignes.str());
  }
}

// Read while a walk is still finding the list, the report is the one of the whole list,
// whatever the number of reading threads; the records come in the list's order.
TEST(RapportEnFlux, ListeEnCoursDeParcours_MemeRapport) {
  DossierTemporaire d;
  RemplirDossier(d, "");
  for (const char* sous : {"a/", "a/b/", "c/"}) {
    d.CreerDossier(sous);
    RemplirDossier(d, sous);
  }
  TOptionsListe recursive;
  recursive.recursif = true;
  const std::vector<TEnrNCI> images = ListerImages(d.Dossier(), recursive);
  TChoixRapport choix;
  choix.items = std::bitset<kNbItems>().set();
  choix.separateur = "|";
  choix.dossierLu = d.Dossier();
  choix.lectureRecursive = true;
  const TRapport entier = Construire(images, choix, 0, nullptr);
  std::ostringstream texteAttendu;
  EcrireTexte(texteAttendu, entier);

  for (const int nbFils : {0, 1, 3}) {
    SCOPED_TRACE("threads " + std::to_string(nbFils));
    TListeEnFlux liste;
    TOptionsListe enFlux = recursive;
    enFlux.recevoir = [&liste](std::span<TEnrNCI> entrees) {
      liste.Ajouter(entrees);
      // the builder and the readers catch up with the walk now and then
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    };
    std::string texte;
    std::vector<std::string> lues;
    TProduction production;
    production.lire = LecteurMetadonnees(ReglagesFrancais());
    production.nbFilsLecture = nbFils;
    production.recevoir = [&](const TVueBrute& brut, std::size_t i) { AjouterLigneTexte(texte, brut, i, "|"); };
    production.lue = [&](std::size_t i, const TEnrImage&) { lues.push_back(liste.Entree(i)->Nom); };
    std::optional<TRapport> rapport;
    {
      const std::jthread parcours([&] {
        ListerImages(d.Dossier(), enFlux);
        liste.Terminer();
      });
      rapport = ProduireRapport(liste, choix, production);
    }
    ASSERT_TRUE(rapport);
    EXPECT_EQ(texte, texteAttendu.str());
    EXPECT_EQ(rapport->positions, entier.positions);
    ASSERT_EQ(lues.size(), images.size());
    for (std::size_t i = 0; i < images.size(); ++i) EXPECT_EQ(lues[i], images[i].Nom) << i;
  }

  // a walk that finds nothing gives the header alone
  TListeEnFlux rien;
  rien.Terminer();
  TProduction production;
  production.lire = LecteurMetadonnees(ReglagesFrancais());
  production.nbFilsLecture = 2;
  const std::optional<TRapport> rapport = ProduireRapport(rien, choix, production);
  ASSERT_TRUE(rapport);
  EXPECT_EQ(rapport->nbRapportees, 0);
  EXPECT_TRUE(rapport->positions.empty());
}

// Entries appended by chunks on one thread are read on another, each in place and in its
// order, across the blocks that hold them, until the end of the list.
TEST(ListeEnFlux, LectureConcurrenteDesAjouts) {
  constexpr std::size_t kNb = 5000;
  TListeEnFlux liste;
  std::jthread parcours([&liste] {
    std::vector<TEnrNCI> lot;
    for (std::size_t i = 0; i < kNb; ++i) {
      lot.push_back(TEnrNCI{"/d" + std::to_string(i / 100) + "/", std::to_string(i) + ".jpg"});
      if (lot.size() == 1 + i % 37) {
        liste.Ajouter(lot);
        lot.clear();
      }
    }
    liste.Ajouter(lot);
    liste.Terminer();
  });
  std::string chemin;
  for (std::size_t i = 0; i < kNb; ++i) {
    ASSERT_TRUE(liste.Chemin(i, chemin)) << i;
    ASSERT_EQ(chemin, "/d" + std::to_string(i / 100) + "/" + std::to_string(i) + ".jpg");
    ASSERT_EQ(liste.Entree(i), liste.Entree(i));
  }
  EXPECT_EQ(liste.Entree(kNb), nullptr);
  EXPECT_FALSE(liste.Chemin(kNb, chemin));
  EXPECT_EQ(liste.Connues(), kNb);
}
