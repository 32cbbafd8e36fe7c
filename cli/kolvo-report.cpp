// kolvo-report: the report of a folder's images, for scripts and batch work.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>

#include "EcrireJSON.h"
#include "OptionsCommande.h"
#include "SortieFichier.h"
#include "ReglagesSysteme.h"
#include "Traduction.h"
#include "Version.h"
#include "report/ChoixItems.h"
#include "report/ConstruireRapport.h"
#include "report/EcrireCSV.h"
#include "report/EcrireRTF.h"
#include "report/EcrireTexte.h"
#include "report/Enumeration.h"
#include "report/LecteurMetadonnees.h"
#include "report/ProduireRapport.h"

namespace {

constexpr int kSucces = 0;
constexpr int kEchec = 1;
constexpr int kErreurUsage = 2;

constexpr const char* kUsage =
    "Usage : kolvo-report [-r] [-s C] [-m N] [-f raw|text|rtf|csv|json] [-o FICHIER] DOSSIER\n"
    "Essayez « kolvo-report --help ».\n";

// The folder made absolute without resolving links, "." and ".." and repeated "/" removed,
// with its trailing "/".
std::string DossierAbsolu(const std::string& dossier) {
  std::string chemin = std::filesystem::absolute(dossier).lexically_normal().string();
  if (chemin.empty() || chemin.back() != '/') chemin += '/';
  return chemin;
}

bool EstDossier(const std::string& chemin) {
  struct stat etat {};
  return ::stat(chemin.c_str(), &etat) == 0 && S_ISDIR(etat.st_mode);
}

// The raw forms are written by blocks of this size: one write a line would cost more than
// making the line.
constexpr std::size_t kTailleEcriture = 32 * 1024;

// Progress on a terminal, once the run has lasted a second; nothing otherwise, so that
// scripts and logs see only the report and the errors.
class Progression {
public:
  Progression() : active_(::isatty(STDERR_FILENO) == 1), debut_(Horloge::now()) {}
  ~Progression() {
    if (affichee_) std::fputs("\r\033[K", stderr);
  }
  Progression(const Progression&) = delete;
  Progression& operator=(const Progression&) = delete;

  void operator()(std::size_t i, std::size_t n) {
    if (!active_) return;
    const Horloge::time_point maintenant = Horloge::now();
    if (maintenant - debut_ < std::chrono::seconds(1)) return;
    if (affichee_ && maintenant - derniere_ < std::chrono::milliseconds(100)) return;
    derniere_ = maintenant;
    affichee_ = true;
    std::fprintf(stderr, "\rLecture des images : %zu / %zu", i + 1, n);
    std::fflush(stderr);
  }

private:
  using Horloge = std::chrono::steady_clock;
  bool active_;
  bool affichee_ = false;
  Horloge::time_point debut_;
  Horloge::time_point derniere_;
};

void SignalerErreurSortie(const std::string& nom, std::error_code erreur) {
  std::cerr << "kolvo-report: " << nom << " : " << erreur.message() << '\n';
}

// The raw forms are written line by line as the images are read, so that memory stays flat
// whatever the folder's size; the formatted form needs the count of images in its title
// before its body, so it is written once the report is built.
void Produire(std::ostream& sortie, const TOptionsCommande& options, const std::string& dossier,
              const std::vector<TEnrNCI>& images) {
  TChoixRapport choix;
  choix.items = ItemsDuMasque(options.masque);
  choix.separateur = options.separateur;
  choix.dossierLu = dossier;
  choix.lectureRecursive = options.recursif;
  choix.vueFormatee = options.format == FormatSortie::kRTF;

  const std::vector<bool> cochees(images.size(), true);
  Progression progression;
  TProduction production;
  production.lire = LecteurMetadonnees(ReglagesSysteme());
  // the builder's thread reads too; without -j, the number follows the machine and the storage
  production.nbFilsLecture = options.nbFils > 0 ? options.nbFils - 1 : kNbFilsLectureAuto;
  production.progression = [&progression](std::size_t i, std::size_t n) { progression(i, n); };

  if (options.format == FormatSortie::kRTF) {
    EcrireRTF(sortie, *ProduireRapport(images, cochees, choix, production));
    return;
  }
  if (options.format == FormatSortie::kJSON) {
    TEcrivainJSON json(sortie);
    production.recevoir = [&json](const TVueBrute& brut, std::size_t i) { json.Ligne(brut, i); };
    ProduireRapport(images, cochees, choix, production);
    json.Terminer();
    return;
  }
  // the lines are gathered in a buffer kept throughout
  std::string lignes;
  const auto ecrire = [&] {
    sortie.write(lignes.data(), static_cast<std::streamsize>(lignes.size()));
    lignes.clear();
  };
  const bool csv = options.format == FormatSortie::kCSV;
  production.recevoir = [&](const TVueBrute& brut, std::size_t i) {
    if (csv) {
      AjouterLigneCSV(lignes, brut, i);
    } else {
      AjouterLigneTexte(lignes, brut, i, choix.separateur);
    }
    if (lignes.size() >= kTailleEcriture) ecrire();
  };
  ProduireRapport(images, cochees, choix, production);
  ecrire();
}

int Executer(const TOptionsCommande& options) {
  const std::string dossier = options.dossier.empty() ? std::string() : DossierAbsolu(options.dossier);
  if (dossier.empty() || !EstDossier(dossier)) {
    std::cerr << "Chemin non trouvé.\n";
    return kEchec;
  }

  // the output is made ready before the long work, so that a wrong name fails at once
  std::unique_ptr<TSortieFichier> fichier;
  if (!options.fichierSortie.empty()) {
    fichier = std::make_unique<TSortieFichier>(options.fichierSortie);
    if (!fichier->Prete()) {
      SignalerErreurSortie(options.fichierSortie, fichier->Erreur());
      return kEchec;
    }
  }

  TOptionsListe liste;
  liste.recursif = options.recursif;
  liste.signaler = [](const std::string& d) {
    std::cerr << "kolvo-report: dossier illisible : " << d << '\n';
  };
  const std::vector<TEnrNCI> images = ListerImages(dossier, liste);
  if (fichier) {
    Produire(fichier->Flux(), options, dossier, images);
    if (!fichier->Terminer()) {
      SignalerErreurSortie(options.fichierSortie, fichier->Erreur());
      return kEchec;
    }
    return kSucces;
  }
  Produire(std::cout, options, dossier, images);
  std::cout.flush();
  if (!std::cout) {
    SignalerErreurSortie("sortie standard", std::error_code(errno, std::generic_category()));
    return kEchec;
  }
  return kSucces;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("kolvo-report"));
  QCoreApplication::setApplicationVersion(QString::fromUtf8(kVersionKolvo.data(), static_cast<qsizetype>(kVersionKolvo.size())));
  InstallerTraductionFrancaise(application);

  const TAnalyseCommande analyse = AnalyserCommande(argc, argv, 0);
  switch (analyse.action) {
    case TAnalyseCommande::Action::kAide:
    case TAnalyseCommande::Action::kVersion:
      std::cout << analyse.texte;
      return kSucces;
    case TAnalyseCommande::Action::kErreur:
      std::cerr << "kolvo-report: " << analyse.texte << '\n' << kUsage;
      return kErreurUsage;
    case TAnalyseCommande::Action::kExecuter:
      break;
  }
  return Executer(analyse.options);
}
