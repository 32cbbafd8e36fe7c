// Measures the report in the window on a tree: the recursive listing of the tree given on the
// command line (click on Explorer to the list drawn), the build (click on the show button to both
// views shown) against kolvo-report -r -f rtf on the same tree, the longest time the event
// loop is held during a build (the largest gap between two ticks of a 1 ms timer on the
// window's thread), the jump from an image to its lines, and the window's peak memory; then
// a copy of the whole formatted view and a paste of each format (sizes, time, the event
// loop held). Warm cache, paired runs, medians. With --copie, the copy alone.
//   kolvo_mesurer_fenetre TREE KOLVO_REPORT [ROUNDS]
//   kolvo_mesurer_fenetre --copie IMAGES

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <ctime>

#include "PiloteFenetre.h"
#include "mainwindow/MainKolvo_fm.h"
#include "mainwindow/VueRapport.h"
#include "report/Enumeration.h"

extern char** environ;

namespace {

using Horloge = std::chrono::steady_clock;

double Secondes(Horloge::duration d) { return std::chrono::duration<double>(d).count(); }

// The time the window's thread itself spent, which other programs on the machine do not
// stretch.
double CpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Mediane(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double Commande(const std::string& programme, const std::string& arbre) {
  const char* argv[] = {programme.c_str(), "-r", "-f", "rtf", "-o", "/dev/null", arbre.c_str(), nullptr};
  const Horloge::time_point debut = Horloge::now();
  pid_t pid = 0;
  if (::posix_spawn(&pid, programme.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return -1;
  int etat = 0;
  ::waitpid(pid, &etat, 0);
  return Secondes(Horloge::now() - debut);
}

class TfmMesure : public TfmMainKolvo {
public:
  using TfmMainKolvo::TfmMainKolvo;
  // Records made up instead of files read, for a report larger than the tree.
  bool imagesFactices = false;
  // A listing made up instead of the folder's, for the same; read on the listing's thread.
  std::vector<TEnrNCI> listeFactice;

protected:
  std::vector<TEnrNCI> Lister(const std::string& dossier, const TOptionsListe& options) const override {
    if (!listeFactice.empty()) return listeFactice;
    return TfmMainKolvo::Lister(dossier, options);
  }
  LecteurImage LecteurImages() const override {
    if (!imagesFactices) return TfmMainKolvo::LecteurImages();
    return [](const std::string& chemin, TEnrImage& enr) {
      enr = TEnrImage{};
      enr.bEXIF = enr.bIPTC = true;
      enr.cAppareil = "Canon EOS 300D DIGITAL";
      enr.cFocale = "50";
      enr.cVitesse = "1/125";
      enr.cDiaphragme = "5,6";
      enr.cOrientation = "1";
      enr.cLegendeTitre = "Vue de " + chemin;
      enr.cMotsCles = "port;bateaux;mer";
    };
  }
};

// The resident memory of the process now, in MB.
double MemoireResidente() {
  long pages = 0;
  long residentes = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &residentes) != 2) residentes = 0;
    std::fclose(f);
  }
  return static_cast<double>(residentes) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// How long the event loop of the window's thread is held: the largest gap between two ticks of
// a 1 ms timer, from its start or the last Repartir. A step run outside the loop counts through
// Mesurer.
class TBattement {
public:
  TBattement() {
    FHorloge.start();
    FMinuterie.setTimerType(Qt::PreciseTimer);
    FMinuterie.setInterval(1);
    QObject::connect(&FMinuterie, &QTimer::timeout, [this] { Noter(); });
    FMinuterie.start();
    Repartir();
  }
  void Repartir() {
    FDernier = FHorloge.nsecsElapsed();
    FPlusLong = 0;
  }
  // The time since the last tick counted now, as a tick would.
  void Noter() {
    const qint64 maintenant = FHorloge.nsecsElapsed();
    FPlusLong = std::max(FPlusLong, maintenant - FDernier);
    FDernier = maintenant;
  }
  qint64 Nanosecondes() const { return FHorloge.nsecsElapsed(); }
  double PlusLongMs() const { return static_cast<double>(FPlusLong) / 1e6; }

private:
  QElapsedTimer FHorloge;
  QTimer FMinuterie;
  qint64 FDernier = 0;
  qint64 FPlusLong = 0;
};

// A copy of the whole formatted view of n made-up images: the click's time and the memory it
// takes, then what a paste of each format costs.
void MesurerCopie(TfmMesure& f, int n) {
  std::vector<TEnrNCI> images;
  images.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    images.push_back(TEnrNCI{"/photos/" + std::to_string(i / 500) + "/", "IMG_" + std::to_string(i) + ".JPG"});
  // the folder selected in the tree listed again, as these records
  f.listeFactice = std::move(images);
  Explorer(f);
  f.listeFactice.clear();
  f.imagesFactices = true;
  Controle<QToolButton>(f, "btAfficherMetaDonnees")->click();
  while (f.ConstructionEnCours()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  f.imagesFactices = false;
  auto* copier = f.findChild<QToolButton*>(QStringLiteral("btCopierRes"));
  const double avant = MemoireResidente();
  const Horloge::time_point debut = Horloge::now();
  copier->click();
  const double duree = Secondes(Horloge::now() - debut) * 1000;
  const double apres = MemoireResidente();
  std::printf("copy of the formatted view, %d images: %.2f ms, resident memory %+.1f MB\n", n, duree, apres - avant);
  const QMimeData* donnees = QApplication::clipboard()->mimeData();
  for (const char* type : {"text/plain", "text/rtf", "text/html"}) {
    // a paste asks the window, owner of the clipboard: how long its event loop is held meanwhile
    TBattement battement;
    const double memoire = MemoireResidente();
    const qint64 debutCollage = battement.Nanosecondes();
    battement.Repartir();
    const qsizetype taille = donnees->data(QString::fromLatin1(type)).size();
    const qint64 collage = battement.Nanosecondes();
    battement.Noter();
    std::printf(
        "  paste as %-10s %.2f s, %.1f MB made then let go, event loop held %.1f ms at most, resident %+.1f MB\n", type,
        static_cast<double>(collage - debutCollage) / 1e9, static_cast<double>(taille) / (1024.0 * 1024.0),
        battement.PlusLongMs(), MemoireResidente() - memoire);
  }
}

// Runs the event loop until the build started by the click has ended and its views are
// painted; returns the largest gap, in ms, between two ticks of a 1 ms timer meanwhile,
// the click itself included.
double ConstruireEnMesurantLaBoucle(TfmMesure& f, QToolButton* bouton) {
  TBattement battement;
  bouton->click();
  while (f.ConstructionEnCours()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // the end of the build, its views painted, and the ticks that follow
  const qint64 fin = battement.Nanosecondes();
  while (battement.Nanosecondes() - fin < 50'000'000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return battement.PlusLongMs();
}

// The figures of the paired rounds: the listing and the build in the window, the event loop
// held during a build, and the command on the same tree.
struct TTours {
  std::vector<double> liste;
  std::vector<double> fenetre;
  std::vector<double> blocages;
  std::vector<double> commande;
};

// One round to warm the cache, then tours rounds, each measured.
TTours MesurerTours(TfmMesure& f, const std::string& commande, const std::string& arbre, int tours) {
  auto* bouton = Controle<QToolButton>(f, "btAfficherMetaDonnees");
  auto* formate = Controle<TVueRapport>(f, "mmResFormate");
  auto* brut = Controle<TVueRapport>(f, "mmResBrut");
  Commande(commande, arbre);
  TTours mesures;
  for (int t = 0; t <= tours; ++t) {
    const Horloge::time_point debutListe = Horloge::now();
    Explorer(f);
    const double dureeListe = Secondes(Horloge::now() - debutListe);
    const Horloge::time_point debut = Horloge::now();
    bouton->click();
    while (f.ConstructionEnCours()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    formate->viewport()->repaint();
    brut->viewport()->repaint();
    const double fenetre = Secondes(Horloge::now() - debut);
    const double blocage = ConstruireEnMesurantLaBoucle(f, bouton);
    const double cmd = Commande(commande, arbre);
    if (t == 0) continue;
    mesures.blocages.push_back(blocage);
    mesures.liste.push_back(dureeListe);
    mesures.fenetre.push_back(fenetre);
    mesures.commande.push_back(cmd);
  }
  return mesures;
}

struct TSauts {
  std::vector<double> ms;     // wall time
  std::vector<double> cpuMs;  // of the window's thread
};

// Jumps to the first, middle, last and random images, each with both views repainted.
TSauts MesurerSauts(TfmMesure& f) {
  auto* liste = Controle<QListWidget>(f, "lbImages");
  auto* formate = Controle<TVueRapport>(f, "mmResFormate");
  auto* brut = Controle<TVueRapport>(f, "mmResBrut");
  TSauts sauts;
  std::mt19937 hasard(42);
  const int n = liste->count();
  std::vector<int> cibles = {0, n / 2, n - 1, n / 3};
  for (int k = 0; k < 40; ++k) cibles.push_back(static_cast<int>(hasard() % static_cast<unsigned>(n)));
  for (const int i : cibles) {
    const double cpu = CpuMs();
    const Horloge::time_point debut = Horloge::now();
    liste->setCurrentRow(i);
    formate->viewport()->repaint();
    brut->viewport()->repaint();
    sauts.ms.push_back(Secondes(Horloge::now() - debut) * 1000);
    sauts.cpuMs.push_back(CpuMs() - cpu);
  }
  return sauts;
}

double Max(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

void Ecrire(const TfmMesure& f, const TTours& m, const TSauts& sauts, int tours) {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  std::printf("images listed: %d, formatted lines: %d, raw lines: %d\n", Controle<QListWidget>(f, "lbImages")->count(),
              Controle<TVueRapport>(f, "mmResFormate")->NbLignes(), Controle<TVueRapport>(f, "mmResBrut")->NbLignes());
  std::printf("listing the tree (window):            %.3f s (median of %d)\n", Mediane(m.liste), tours);
  std::printf("build, click to both views shown:     %.3f s (median of %d)\n", Mediane(m.fenetre), tours);
  std::printf("kolvo-report -r -f rtf (list + build): %.3f s (median of %d)\n", Mediane(m.commande), tours);
  std::printf("event loop held during a build:       median %.1f ms, max %.1f ms (largest gap of a 1 ms timer)\n",
              Mediane(m.blocages), Max(m.blocages));
  std::printf("ratio (listing + build) / command:     %.2f\n",
              (Mediane(m.liste) + Mediane(m.fenetre)) / Mediane(m.commande));
  std::printf("jump, both views repainted:           median %.2f ms, max %.2f ms (%zu jumps)\n", Mediane(sauts.ms),
              Max(sauts.ms), sauts.ms.size());
  std::printf("jump, CPU time of the window's thread: median %.2f ms, max %.2f ms\n", Mediane(sauts.cpuMs),
              Max(sauts.cpuMs));
  std::printf("window peak memory:                   %.1f MB\n", usage.ru_maxrss / 1024.0);
}

// The copy alone, of made-up images, in a window started on an empty folder.
int MesurerCopieSeule(int images) {
  QTemporaryDir programme;
  TfmMesure f(programme.path() + QLatin1Char('/'), programme.path() + QStringLiteral("/Kolvo.ini"), nullptr,
              programme.path());
  f.show();
  QApplication::processEvents();
  MesurerCopie(f, std::max(images, 1));
  return 0;
}

int MesurerArbre(std::string arbre, const std::string& commande, int tours) {
  if (arbre.back() != '/') arbre += '/';
  // the window started on the tree, as by "Kolvo TREE"
  QTemporaryDir programme;
  TfmMesure f(programme.path() + QLatin1Char('/'), programme.path() + QStringLiteral("/Kolvo.ini"), nullptr,
              QString::fromStdString(arbre));
  f.show();
  QApplication::processEvents();
  ChoisirLectureRecursive(f);
  const TTours mesures = MesurerTours(f, commande, arbre, tours);
  const TSauts sauts = MesurerSauts(f);
  Ecrire(f, mesures, sauts, tours);
  MesurerCopie(f, 100'000);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s ARBRE KOLVO_REPORT [TOURS]\n       %s --copie IMAGES\n", argv[0], argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication application(argc, argv);
  if (std::string(argv[1]) == "--copie") return MesurerCopieSeule(std::atoi(argv[2]));
  return MesurerArbre(argv[1], argv[2], argc > 3 ? std::max(std::atoi(argv[3]), 1) : 3);
}
