#include "io/LecturesAnticipees.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "io/Sommeils.h"
#include "report/ConstruireRapport.h"
#include "report/EcrireRTF.h"
#include "report/EcrireTexte.h"

namespace {

// A reader whose result depends only on the path, and whose speed varies, so that worker
// threads finish out of order.
void LireSelonChemin(const std::string& chemin, TEnrImage& enr) {
  enr = TEnrImage{};
  const std::size_t n = std::hash<std::string>{}(chemin);
  std::this_thread::sleep_for(std::chrono::microseconds(n % 200));
  enr.bEXIF = n % 3 != 0;
  enr.bIPTC = n % 5 == 0;
  enr.cAppareil = "modèle " + std::to_string(n % 7);
  enr.cOrientation = "1";
  enr.cMotsCles = chemin;
}

// The report built from the records the readings hand out in list order.
TRapport ConstruireAvec(TLecturesAnticipees& lectures, const std::vector<TEnrNCI>& images,
                        const std::vector<bool>& cochees, const TChoixRapport& choix) {
  const LecteurEntree suivante = [&lectures](std::size_t) -> const TEnrImage& { return lectures.Suivante(); };
  return *ConstruireRapportDepuis(images, cochees, choix, suivante, nullptr, {}, nullptr);
}

TFilsLecture Fils(int nbFils) { return TFilsLecture{nbFils, nbFils}; }

std::string Texte(const TRapport& r) {
  std::ostringstream sortie;
  EcrireTexte(sortie, r);
  EcrireRTF(sortie, r);
  return sortie.str();
}

}  // namespace

TEST(LecturesAnticipees, PlusieursFils_RapportIdentiqueALaLectureSuivie) {
  std::vector<TEnrNCI> images;
  for (int i = 0; i < 300; ++i)
    images.push_back(TEnrNCI{"/p/" + std::to_string(i % 4) + "/", std::to_string(i) + ".jpg"});
  std::vector<bool> cochees(images.size(), true);
  cochees[7] = false;
  TChoixRapport choix;
  choix.items.set();
  choix.separateur = ";";
  choix.dossierLu = "/p/";

  const std::string attendu = Texte(ConstruireRapport(images, cochees, choix, LireSelonChemin));

  std::vector<std::string> chemins;
  for (std::size_t i = 0; i < images.size(); ++i) {
    if (cochees[i]) chemins.push_back(images[i].Chemin + images[i].Nom);
  }
  for (const int nbFils : {0, 1, 2, 5}) {
    SCOPED_TRACE(nbFils);
    TLecturesAnticipees lectures(chemins, Fils(nbFils), LireSelonChemin, 8);
    EXPECT_EQ(Texte(ConstruireAvec(lectures, images, cochees, choix)), attendu);
  }
}

TEST(LecturesAnticipees, ErreurDUneLecture_RemonteDansLOrdre) {
  std::atomic<int> lues = 0;
  const LecteurImage lire = [&](const std::string& chemin, TEnrImage& enr) {
    ++lues;
    if (chemin == "b") throw std::runtime_error("illisible");
    enr.cAppareil = chemin;
  };
  TLecturesAnticipees lectures({"a", "b", "c"}, Fils(2), lire);
  TEnrImage enr;
  lectures.Suivante(enr);
  EXPECT_EQ(enr.cAppareil, "a");
  EXPECT_THROW(lectures.Suivante(enr), std::runtime_error);
  lectures.Suivante(enr);
  EXPECT_EQ(enr.cAppareil, "c");
}

TEST(LecturesAnticipees, AbandonEnCours_SeTermine) {
  std::vector<std::string> chemins(1000, "x");
  TLecturesAnticipees lectures(chemins, Fils(2), LireSelonChemin, 4);
  TEnrImage enr;
  lectures.Suivante(enr);
  // the destructor stops the workers that wait for room
}

// Reads that sleep, as those of a cold cache wait for the disk, bring more readers in; reads
// that only compute keep the threads the engine started with, and so do reads from memory
// again after a cold stretch: the readers added sleep. Either way the records come in list
// order.
TEST(LecturesAnticipees, LecturesQuiAttendent_DAutresFilsSAjoutent) {
  if (!SommeilsComptes()) GTEST_SKIP() << "this system does not count a thread's waits: its readers stay one a core";
  struct Cas {
    const char* nom;
    int attentes;            // the first records whose reads sleep
    bool plusDeDeuxEnCours;  // in the last 400 records
  };
  const Cas cas[] = {
      {"lectures qui attendent", 2000, true},
      {"lectures sans attente", 0, false},
      {"lectures qui attendent, puis en memoire", 200, false},
  };
  std::vector<std::string> chemins;
  for (int i = 0; i < 2000; ++i) chemins.push_back(std::to_string(i));
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    std::atomic<int> enCours = 0;
    std::atomic<int> plusEnCours = 0;
    const LecteurImage lire = [&](const std::string& chemin, TEnrImage& enr) {
      const int n = ++enCours;
      const bool attendre = std::stoi(chemin) < c.attentes;
      int vu = plusEnCours.load();
      while (std::stoi(chemin) >= 1600 && n > vu && !plusEnCours.compare_exchange_weak(vu, n)) {
      }
      if (attendre) {
        std::this_thread::sleep_for(std::chrono::microseconds(300));
      } else {
        // a read from memory works for a while: readers still running would overlap
        const auto fin = std::chrono::steady_clock::now() + std::chrono::microseconds(20);
        while (std::chrono::steady_clock::now() < fin) {
        }
      }
      enr.cAppareil = chemin;
      --enCours;
    };
    // one reader besides the builder to start with, eight at most
    TLecturesAnticipees lectures(chemins, TFilsLecture{1, 8}, lire);
    TEnrImage enr;
    for (const std::string& chemin : chemins) {
      lectures.Suivante(enr);
      ASSERT_EQ(enr.cAppareil, chemin);
    }
    EXPECT_EQ(plusEnCours.load() > 2, c.plusDeDeuxEnCours) << plusEnCours.load();
  }
}

// A record read in place stays the same while the caller holds it, however far the readers
// run ahead meanwhile in a window of two.
TEST(LecturesAnticipees, RecordLuEnPlace_IntactTantQuIlEstTenu) {
  std::vector<std::string> chemins;
  for (int i = 0; i < 100; ++i) chemins.push_back(std::to_string(i));
  const LecteurImage lire = [](const std::string& chemin, TEnrImage& enr) { enr.cAppareil = chemin; };
  TLecturesAnticipees lectures(chemins, Fils(3), lire, 2);
  for (const std::string& chemin : chemins) {
    const TEnrImage& enr = lectures.Suivante();
    ASSERT_EQ(enr.cAppareil, chemin);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
    ASSERT_EQ(enr.cAppareil, chemin);
  }
  EXPECT_THROW(lectures.Suivante(), std::out_of_range);
}

// A case reused after an image of large texts gives their room back: the window's memory
// does not keep, case after case, the largest texts that the report once met.
TEST(LecturesAnticipees, CaseReutilisee_RendLaPlaceDesGrandsTextes) {
  const std::vector<std::string> chemins = {"grand", "petit", "petit"};
  const LecteurImage lire = [](const std::string& chemin, TEnrImage& enr) {
    const std::size_t taille = chemin == "grand" ? 1 << 20 : 10;
    for (int i = 0; i < kNbItems; ++i) enr.Item(i).assign(taille, 'x');
    enr.valeursMotsCles.assign(taille / 16, TPlageValeur{});
  };
  for (const int nbFils : {0, 2}) {
    TLecturesAnticipees lectures(chemins, Fils(nbFils), lire, 1);
    EXPECT_EQ(lectures.Suivante().cAppareil.size(), std::size_t{1} << 20);
    for (int n = 0; n < 2; ++n) {
      const TEnrImage& enr = lectures.Suivante();
      for (int i = 0; i < kNbItems; ++i) EXPECT_LE(enr.Item(i).capacity(), 4096u) << nbFils << " item " << i;
      EXPECT_LE(enr.valeursMotsCles.capacity() * sizeof(TPlageValeur), 4096u) << nbFils;
    }
  }
}

// The readers and their batches hold, at most, what the limit on open files leaves them: a
// reader its folder, an image and a companion, and one spare; a reader by batches besides
// its ring and three batches' worth. With plenty, all the readers asked for read by full
// batches.
TEST(LecturesAnticipees, Repartition_DansLesDescripteursLaisses) {
  for (const int fils : {0, 1, 3, 8, 31}) {
    for (std::size_t disponibles = 0; disponibles <= 700; ++disponibles) {
      const TLecturesAnticipees::TRepartition r = TLecturesAnticipees::Repartir(fils, true, disponibles);
      const std::size_t lecteurs = static_cast<std::size_t>(r.nbFilsMax) + 1;
      const std::size_t parLots = r.tailleLot > 0 ? std::min<std::size_t>(lecteurs, 9) : 0;
      const std::size_t tenus = lecteurs * 4 + parLots * (1 + 3 * r.tailleLot);
      EXPECT_LE(tenus, std::max<std::size_t>(disponibles, 4)) << fils << " " << disponibles;
      EXPECT_LE(r.nbFilsMax, fils);
      EXPECT_NE(r.tailleLot, 1u);
    }
    const TLecturesAnticipees::TRepartition large = TLecturesAnticipees::Repartir(fils, true, 1000);
    EXPECT_EQ(large.nbFilsMax, fils);
    EXPECT_EQ(large.tailleLot, 16u);
  }
  EXPECT_EQ(TLecturesAnticipees::Repartir(31, false, 1000).tailleLot, 0u);
}
