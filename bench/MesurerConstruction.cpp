// Measures the report's build in the window (offscreen) on a tree: the listing of the tree,
// then the build from the click on the show button to both views painted. One build first,
// not counted, so that the program and its fonts are in memory; with "froid" (as root), the
// page cache is dropped before each listing, as on a user's first look at a folder.
// Prints the median listing and build times, in seconds.
//   kolvo_mesurer_construction TREE THREADS|auto ROUNDS [froid]
// THREADS counts the builder's thread, as kolvo-report -j does.

#include <QApplication>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "mainwindow/MainKolvo_fm.h"
#include "mainwindow/VueRapport.h"
#include "report/Enumeration.h"
#include "report/ProduireRapport.h"

namespace {

using Horloge = std::chrono::steady_clock;

double Depuis(Horloge::time_point debut) { return std::chrono::duration<double>(Horloge::now() - debut).count(); }

double Mediane(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

class TfmMesure : public TfmMainKolvo {
public:
  using TfmMainKolvo::TfmMainKolvo;
  using TfmMainKolvo::AfficherListeImages;
  int nbFilsLecture = kNbFilsLectureAuto;

protected:
  int NbFilsLecture() const override { return nbFilsLecture; }
};

bool ViderCache() {
  ::sync();
  std::ofstream caches("/proc/sys/vm/drop_caches");
  caches << "3\n";
  caches.flush();
  return static_cast<bool>(caches);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s TREE THREADS|auto ROUNDS [froid]\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication application(argc, argv);
  std::string arbre = argv[1];
  if (arbre.back() != '/') arbre += '/';
  const std::string fils = argv[2];
  const int tours = std::max(std::atoi(argv[3]), 1);
  const bool froid = argc > 4 && std::string(argv[4]) == "froid";

  QTemporaryDir programme;
  TfmMesure f(programme.path() + QLatin1Char('/'), programme.path() + QStringLiteral("/Kolvo.ini"));
  if (fils != "auto") f.nbFilsLecture = std::max(std::atoi(fils.c_str()), 1) - 1;
  f.show();
  QApplication::processEvents();
  auto* bouton = f.findChild<QToolButton*>(QStringLiteral("btAfficherMetaDonnees"));
  auto* formate = f.findChild<TVueRapport*>(QStringLiteral("mmResFormate"));
  auto* brut = f.findChild<TVueRapport*>(QStringLiteral("mmResBrut"));
  TOptionsListe recursive;
  recursive.recursif = true;

  std::vector<double> listes;
  std::vector<double> constructions;
  for (int t = 0; t <= tours; ++t) {
    if (froid && t > 0 && !ViderCache()) {
      std::fprintf(stderr, "the page cache can be dropped only as root\n");
      return 1;
    }
    const Horloge::time_point debutListe = Horloge::now();
    f.AfficherListeImages(ListerImages(arbre, recursive), arbre, true);
    QApplication::processEvents();
    const double liste = Depuis(debutListe);
    const Horloge::time_point debut = Horloge::now();
    bouton->click();
    while (f.ConstructionEnCours()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    formate->viewport()->repaint();
    brut->viewport()->repaint();
    const double construction = Depuis(debut);
    if (t == 0) continue;
    listes.push_back(liste);
    constructions.push_back(construction);
  }
  std::printf("%.4f %.4f\n", Mediane(listes), Mediane(constructions));
  return 0;
}
