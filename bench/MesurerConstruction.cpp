// Measures the report's build in the window (offscreen) on a tree: the recursive listing of
// the tree given on the command line, from the click on Explorer to the list drawn, then the
// build from the click on the show button to both views painted. One build first,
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

#include "PiloteFenetre.h"
#include "mainwindow/MainKolvo_fm.h"
#include "mainwindow/VueRapport.h"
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

  // the window started on the tree, as by "Kolvo TREE"
  QTemporaryDir programme;
  TfmMesure f(programme.path() + QLatin1Char('/'), programme.path() + QStringLiteral("/Kolvo.ini"), nullptr,
              QString::fromStdString(arbre));
  if (fils != "auto") f.nbFilsLecture = std::max(std::atoi(fils.c_str()), 1) - 1;
  f.show();
  QApplication::processEvents();
  auto* bouton = Controle<QToolButton>(f, "btAfficherMetaDonnees");
  auto* formate = Controle<TVueRapport>(f, "mmResFormate");
  auto* brut = Controle<TVueRapport>(f, "mmResBrut");
  ChoisirLectureRecursive(f);

  std::vector<double> listes;
  std::vector<double> constructions;
  for (int t = 0; t <= tours; ++t) {
    if (froid && t > 0 && !ViderCache()) {
      std::fprintf(stderr, "the page cache can be dropped only as root\n");
      return 1;
    }
    const Horloge::time_point debutListe = Horloge::now();
    Explorer(f);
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
