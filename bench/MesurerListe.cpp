// Measures the window's recursive listing of a tree, from the click on btExplorer until
// the list is drawn, against the core's enumeration of the same tree alone. Warm cache
// (one run of each first), paired runs, median of each, on Qt's offscreen platform.
//   kolvo_mesurer_liste ARBRE [TOURS]

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "PiloteFenetre.h"
#include "mainwindow/MainKolvo_fm.h"
#include "report/Enumeration.h"

namespace {

using Horloge = std::chrono::steady_clock;

double Depuis(Horloge::time_point debut) { return std::chrono::duration<double>(Horloge::now() - debut).count(); }

double Mediane(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage : kolvo_mesurer_liste ARBRE [TOURS]\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication application(argc, argv);
  std::string arbre = argv[1];
  if (arbre.back() != '/') arbre += '/';
  TOptionsListe recursive;
  recursive.recursif = true;
  const int tours = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;

  // a program folder of its own, whose settings start the window on the tree
  QTemporaryDir programme;
  const QString ini = programme.filePath(QStringLiteral("Kolvo.ini"));
  QFile fichier(ini);
  if (!fichier.open(QIODevice::WriteOnly)) return 1;
  fichier.write(("[GENERAL]\r\ncDossier=" + arbre + "\r\nnEtatFen_Main=0\r\n").c_str());
  fichier.close();

  TfmMainKolvo fenetre(programme.path() + QLatin1Char('/'), ini);
  fenetre.show();
  QApplication::processEvents();
  auto* lb = Controle<QListWidget>(fenetre, "lbImages");
  ChoisirLectureRecursive(fenetre);

  const auto fenetreListe = [&] {
    const Horloge::time_point debut = Horloge::now();
    Explorer(fenetre);
    return Depuis(debut);
  };
  std::size_t nbCoeur = 0;
  const auto coeurSeul = [&] {
    const Horloge::time_point debut = Horloge::now();
    nbCoeur = ListerImages(arbre, recursive).size();
    return Depuis(debut);
  };

  fenetreListe();
  coeurSeul();
  std::vector<double> fen;
  std::vector<double> coeur;
  for (int i = 0; i < tours; ++i) {
    fen.push_back(fenetreListe());
    coeur.push_back(coeurSeul());
  }
  const double mf = Mediane(fen);
  const double mc = Mediane(coeur);
  std::printf("images listées : fenêtre %d, cœur %zu\n", lb->count(), nbCoeur);
  std::printf("liste de la fenêtre (clic sur Explorer -> liste affichée) : %.1f ms (médiane de %d)\n", mf * 1e3, tours);
  std::printf("énumération du cœur seule                                 : %.1f ms\n", mc * 1e3);
  std::printf("rapport : %.2f fois\n", mf / mc);
  return lb->count() == static_cast<int>(nbCoeur) ? 0 : 1;
}
