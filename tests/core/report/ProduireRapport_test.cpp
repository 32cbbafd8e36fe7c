#include "report/ProduireRapport.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "report/EcrireRTF.h"
#include "report/EcrireTexte.h"

namespace {

// A reader whose result depends only on the path and whose speed varies, so that the
// threads that read ahead finish out of order.
void LireSelonChemin(const std::string& chemin, TEnrImage& enr) {
  enr = TEnrImage{};
  const std::size_t n = std::hash<std::string>{}(chemin);
  std::this_thread::sleep_for(std::chrono::microseconds(n % 100));
  enr.bEXIF = n % 3 != 0;
  enr.bIPTC = n % 5 == 0;
  enr.cAppareil = "modèle " + std::to_string(n % 7);
  enr.cOrientation = "1";
  enr.cMotsCles = chemin;
}

std::string Octets(const TRapport& r) {
  std::ostringstream sortie;
  EcrireTexte(sortie, r);
  EcrireRTF(sortie, r);
  return sortie.str();
}

struct Liste {
  std::vector<TEnrNCI> images;
  std::vector<bool> cochees;
  TChoixRapport choix;

  explicit Liste(int n) {
    for (int i = 0; i < n; ++i)
      images.push_back(TEnrNCI{"/p/" + std::to_string(i % 4) + "/", std::to_string(i) + ".jpg"});
    cochees.assign(images.size(), true);
    cochees[3] = false;
    choix.items.set();
    choix.separateur = ";";
    choix.dossierLu = "/p/";
  }
};

}  // namespace

// Whole or flowing, on any number of threads: the bytes of the builder reading in turn,
// and progress told for every entry in order.
TEST(ProduireRapport, CommeLeConstructeurSuivi_QuelQueSoitLeNombreDeFils) {
  const Liste l(200);
  const TRapport suivi = ConstruireRapport(l.images, l.cochees, l.choix, LireSelonChemin);
  std::ostringstream texteSuivi;
  EcrireTexte(texteSuivi, suivi);

  for (const int nbFils : {0, 1, 3, kNbFilsLectureAuto}) {
    SCOPED_TRACE(nbFils);
    TProduction production;
    production.lire = LireSelonChemin;
    production.nbFilsLecture = nbFils;
    std::vector<std::size_t> progression;
    production.progression = [&](std::size_t i, std::size_t n) {
      EXPECT_EQ(n, l.images.size());
      progression.push_back(i);
    };
    const std::optional<TRapport> entier = ProduireRapport(l.images, l.cochees, l.choix, production);
    ASSERT_TRUE(entier.has_value());
    EXPECT_EQ(Octets(*entier), Octets(suivi));
    EXPECT_EQ(entier->positions, suivi.positions);
    ASSERT_EQ(progression.size(), l.images.size());
    for (std::size_t i = 0; i < progression.size(); ++i) EXPECT_EQ(progression[i], i);

    std::string lignes;
    production.recevoir = [&](const TVueBrute& brut, std::size_t i) { AjouterLigneTexte(lignes, brut, i, ";"); };
    const std::optional<TRapport> flux = ProduireRapport(l.images, l.cochees, l.choix, production);
    ASSERT_TRUE(flux.has_value());
    EXPECT_EQ(lignes, texteSuivi.str());
    EXPECT_EQ(flux->positions, suivi.positions);
  }
}

// A stop asked from another thread while images are read: nothing comes back, no image is
// read after the reader has been stopped, and the threads that read ahead are gone.
TEST(ProduireRapport, ArretDemande_RienRenduEtLecturesFinies) {
  const Liste l(2000);
  for (const int nbFils : {0, 2}) {
    SCOPED_TRACE(nbFils);
    std::atomic<bool> arret = false;
    std::atomic<int> lues = 0;
    std::atomic<int> enCours = 0;
    TProduction production;
    production.nbFilsLecture = nbFils;
    production.arret = &arret;
    production.lire = [&](const std::string& chemin, TEnrImage& enr) {
      ++enCours;
      if (++lues == 50) arret = true;
      LireSelonChemin(chemin, enr);
      --enCours;
    };
    const std::optional<TRapport> rapport = ProduireRapport(l.images, l.cochees, l.choix, production);
    EXPECT_FALSE(rapport.has_value());
    EXPECT_EQ(enCours, 0);
    // the readers ahead stop within their window of records, far from the whole list
    EXPECT_LT(lues, 1000);
  }
  // stopped before it starts: no image read at all
  std::atomic<bool> arret = true;
  TProduction production;
  production.arret = &arret;
  production.lire = [](const std::string&, TEnrImage&) { FAIL() << "lue apres l'arret"; };
  EXPECT_FALSE(ProduireRapport(l.images, l.cochees, l.choix, production).has_value());
}
