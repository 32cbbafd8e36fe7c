// Measures the paint of the report views when one image has a value of megabytes (a Model
// of 5 MB): the first paint, a repaint at the left (as a tab switch asks), one scrolled a
// click to the right, and one in the middle of the long line. Medians of warm runs.
//   kolvo_mesurer_valeur_longue [MEGAOCTETS] [TOURS]

#include <QApplication>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/VueRapport.h"
#include "report/ConstruireRapport.h"

namespace {

using Horloge = std::chrono::steady_clock;

double Ms(Horloge::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Mediane(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::shared_ptr<const TRapport> RapportAvecValeurLongue(std::size_t octets) {
  std::vector<TEnrNCI> images;
  for (int i = 0; i < 20; ++i) images.push_back(TEnrNCI{"/photos/", "img" + std::to_string(i) + ".jpg"});
  TChoixRapport choix;
  choix.items.set();
  choix.separateur = ";";
  choix.dossierLu = "/photos/";
  const LecteurImage lire = [octets](const std::string& chemin, TEnrImage& enr) {
    enr = TEnrImage{};
    enr.bEXIF = enr.bIPTC = true;
    enr.cAppareil = chemin.ends_with("img0.jpg") ? std::string(octets, 'M') : "Canon EOS";
    enr.cFocale = "50";
  };
  return std::make_shared<const TRapport>(
      ConstruireRapport(images, std::vector<bool>(images.size(), true), choix, lire));
}

// The time of a paint of the whole view, as a tab switch or an uncovered window asks for.
double Repeindre(TVueRapport& vue) {
  const Horloge::time_point debut = Horloge::now();
  vue.viewport()->grab();
  return Ms(Horloge::now() - debut);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication application(argc, argv);
  const std::size_t megaoctets = argc > 1 ? static_cast<std::size_t>(std::max(std::atoi(argv[1]), 1)) : 5;
  const int tours = argc > 2 ? std::max(std::atoi(argv[2]), 1) : 5;

  const auto rapport = RapportAvecValeurLongue(megaoctets * 1024 * 1024);
  for (const EModeVue mode : {EModeVue::kFormate, EModeVue::kBrut}) {
    TVueRapport vue(mode);
    vue.resize(529, 313);
    vue.show();
    const Horloge::time_point debut = Horloge::now();
    vue.FixerRapport(rapport);
    const double fixer = Ms(Horloge::now() - debut);
    const double premier = Repeindre(vue);
    std::vector<double> haut, clic, milieu;
    QScrollBar* h = vue.horizontalScrollBar();
    for (int t = 0; t < tours; ++t) {
      h->setValue(0);
      haut.push_back(Repeindre(vue));
      h->setValue(h->singleStep());
      clic.push_back(Repeindre(vue));
    }
    h->setValue(h->maximum() / 2);
    const double premierMilieu = Repeindre(vue);
    for (int t = 0; t < tours; ++t) milieu.push_back(Repeindre(vue));
    std::printf("%s view, a %zu MB value (medians of %d):\n", mode == EModeVue::kFormate ? "formatted" : "raw",
                megaoctets, tours);
    std::printf("  report set:                     %9.2f ms\n", fixer);
    std::printf("  first paint:                    %9.2f ms\n", premier);
    std::printf("  repaint at the left (tab switch): %7.2f ms\n", Mediane(haut));
    std::printf("  repaint one click to the right: %9.2f ms\n", Mediane(clic));
    std::printf("  first paint mid-line:           %9.2f ms\n", premierMilieu);
    std::printf("  repaint mid-line:               %9.2f ms\n", Mediane(milieu));
  }
  return 0;
}
