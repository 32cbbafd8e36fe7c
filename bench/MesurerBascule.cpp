// Measures, in the window on Qt's offscreen platform, the recursive listing of a large tree
// and the switch from its list to that of a small folder:
// - the time from the click on Explorer to the first painted frame of the listing's
//   progress, and how many different counts it painted while the walk ran;
// - the switch: the small folder selected, Explorer clicked, until its list is drawn.
// Warm cache (the tree is listed once first), medians.
//   kolvo_mesurer_bascule GRAND_ARBRE PETIT_DOSSIER [TOURS]

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "FolderTreeView/FolderTreeView.h"
#include "PiloteFenetre.h"
#include "mainwindow/MainKolvo_fm.h"

namespace {

using Horloge = std::chrono::steady_clock;

double Secondes(Horloge::duration d) { return std::chrono::duration<double>(d).count(); }

double Mediane(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Watches the paints of the listing's progress window: when the first came, and the texts
// they showed.
class TGuetPeinture : public QObject {
public:
  QWidget* dialogue = nullptr;
  Horloge::time_point premiere{};
  bool peinte = false;
  std::set<QString> textes;

  void Reprendre() {
    peinte = false;
    textes.clear();
  }

protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override {
    if (evenement->type() != QEvent::Paint || dialogue == nullptr) return false;
    auto* controle = qobject_cast<QWidget*>(objet);
    if (controle == nullptr || controle->window() != dialogue) return false;
    if (!peinte) {
      peinte = true;
      premiere = Horloge::now();
    }
    if (auto* etiquette = qobject_cast<QLabel*>(controle)) textes.insert(etiquette->text());
    return false;
  }
};

void Choisir(TfmMainKolvo& f, const std::string& dossier) {
  Controle<TFolderTreeView>(f, "tvDossiers")->SelectPath(dossier);
}

// A folder named on the command line, with its trailing "/".
std::string AvecBarre(std::string dossier) {
  if (dossier.back() != '/') dossier += '/';
  return dossier;
}

// What one round measured.
struct TTour {
  double listage = 0;
  double apparition = 0;
  double bascule = 0;
  std::size_t comptes = 0;  // different counts the listing's progress painted
  int nbGrand = 0;
  int nbPetit = 0;
};

// The recursive listing of the large tree, from the click on Explorer until it ends, while
// the paints of its progress window are watched.
void MesurerListage(TfmMainKolvo& f, QListWidget& liste, TGuetPeinture& guet, const std::string& grand, int t,
                    TTour& tour) {
  Choisir(f, grand);
  guet.Reprendre();
  const Horloge::time_point debut = Horloge::now();
  Controle<QToolButton>(f, "btExplorer")->click();
  guet.dialogue = f.findChild<QProgressDialog*>(QStringLiteral("dlgListage"));
  while (f.ListageEnCours()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  tour.listage = Secondes(Horloge::now() - debut);
  guet.dialogue = nullptr;
  QApplication::processEvents();
  liste.viewport()->repaint();
  tour.nbGrand = liste.count();
  tour.apparition = guet.peinte ? Secondes(guet.premiere - debut) : tour.listage;
  tour.comptes = guet.textes.size();
  std::printf("round %d: listing of %d images %.2f s, progress painted %s%.3f s after the click (%zu counts painted)\n",
              t, tour.nbGrand, tour.listage, guet.peinte ? "" : "never, listing ", tour.apparition, tour.comptes);
  std::fflush(stdout);
}

// The switch: the small folder selected, Explorer clicked, until its list is drawn.
void MesurerBascule(TfmMainKolvo& f, const QListWidget& liste, const std::string& petit, int t, TTour& tour) {
  Choisir(f, petit);
  const Horloge::time_point debutBascule = Horloge::now();
  Explorer(f);
  tour.bascule = Secondes(Horloge::now() - debutBascule);
  tour.nbPetit = liste.count();
  std::printf("round %d: switch %d -> %d images %.3f s\n", t, tour.nbGrand, tour.nbPetit, tour.bascule);
  std::fflush(stdout);
}

// The medians of the measured rounds; the counts of images are the last round's.
void Resumer(const std::vector<TTour>& mesures, int tours) {
  std::vector<double> apparitions;
  std::vector<double> listages;
  std::vector<double> bascules;
  std::size_t comptes = 0;
  for (const TTour& tour : mesures) {
    listages.push_back(tour.listage);
    apparitions.push_back(tour.apparition);
    bascules.push_back(tour.bascule);
    comptes += tour.comptes;
  }
  const int nbGrand = mesures.back().nbGrand;
  const int nbPetit = mesures.back().nbPetit;
  std::printf("recursive listing of %d images:          %.2f s (median of %d)\n", nbGrand, Mediane(listages), tours);
  std::printf(
      "first painted listing progress:          %.3f s after the click (median), %.1f counts painted a listing\n",
      Mediane(apparitions), static_cast<double>(comptes) / tours);
  std::printf("switch %d -> %d images, click to drawn: %.3f s (median of %d)\n", nbGrand, nbPetit, Mediane(bascules),
              tours);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s GRAND_ARBRE PETIT_DOSSIER [TOURS]\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication application(argc, argv);
  const std::string grand = AvecBarre(argv[1]);
  const std::string petit = AvecBarre(argv[2]);
  const int tours = argc > 3 ? std::max(std::atoi(argv[3]), 1) : 3;

  QTemporaryDir programme;
  TfmMainKolvo f(programme.path() + QLatin1Char('/'), programme.path() + QStringLiteral("/Kolvo.ini"), nullptr,
                 QString::fromStdString(petit));
  f.show();
  QApplication::processEvents();
  auto* liste = Controle<QListWidget>(f, "lbImages");
  ChoisirLectureRecursive(f);
  TGuetPeinture guet;
  application.installEventFilter(&guet);

  std::vector<TTour> mesures;
  for (int t = 0; t <= tours; ++t) {
    TTour tour;
    MesurerListage(f, *liste, guet, grand, t, tour);
    MesurerBascule(f, *liste, petit, t, tour);
    // the first round warms the cache
    if (t > 0) mesures.push_back(tour);
  }
  Resumer(mesures, tours);
  return 0;
}
