// kolvo-report: the report of a folder's images, for scripts and batch work.

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "AjouterListe.h"
#include "EcrireJSON.h"
#include "EntreeStandard.h"
#include "GardeSortie.h"
#include "ListeChemins.h"
#include "MessagesErreur.h"
#include "OptionsCommande.h"
#include "Progression.h"
#include "SortieDescripteur.h"
#include "SortieFichier.h"
#include "SystemeCommande.h"
#include "io/Separateurs.h"
#include "metadata/Extensions.h"
#include "metadata/SourceOctets.h"
#include "metadata/Texte.h"
#include "report/ChoixItems.h"
#include "report/ConstruireRapport.h"
#include "report/EcrireCSV.h"
#include "report/EcrireRTF.h"
#include "report/EcrireTexte.h"
#include "report/LecteurMetadonnees.h"
#include "report/ListeEnFlux.h"
#include "report/ProduireRapport.h"
#include "systeme/LangueSysteme.h"

namespace {

constexpr int kSucces = 0;
constexpr int kEchec = 1;
constexpr int kErreurUsage = 2;

constexpr const char* kUsage =
    "Usage : kolvo-report [-r] [-e] [-s C] [-m NOMS] [-f raw|text|rtf|csv|json] [-o FICHIER] [-j N]\n"
    "                     [--files-from LISTE [-0]] [CHEMIN...|-]\n"
    "        kolvo-report --list-items\n"
    "Essayez « kolvo-report --help ».\n";

// Whether the standard streams were open when the program started: see main.
bool gEntreeStandardOuverte = true;
bool gSortieStandardOuverte = true;

// The raw forms are written by blocks of this size: one write a line would cost more than
// making the line.
constexpr std::size_t kTailleEcriture = 32 * 1024;

// How the images are read and their failures told, whatever the form written. The JSON form,
// for programs, reads with settings of its own so that its bytes never follow the locale.
TProduction Production(const TOptionsCommande& options, TListeEnFlux& images,
                       const std::vector<std::uint8_t>& imageEntree, Echecs& echecs, Progression& progression) {
  TProduction production;
  const TReglagesRegionaux reglages =
      options.format == FormatSortie::kJSON ? ReglagesJSON() : ReglagesRegionauxSysteme();
  const TOptionsLecture lecture{options.formatsRecents};
  production.lire = [&imageEntree, reglages, lecture, lireFichier = LecteurMetadonnees(reglages, lecture)](
                        const std::string& chemin, TEnrImage& enr) {
    if (chemin == kCheminEntreeStandard) {
      LireMetadonneesEnMemoire(imageEntree, enr, reglages, lecture);
    } else {
      lireFichier(chemin, enr);
    }
  };
  // the builder's thread reads too; without -j, the number follows the machine and the storage
  production.nbFilsLecture = options.nbFils > 0 ? options.nbFils - 1 : kNbFilsLectureAuto;
  production.progression = [&progression](std::size_t i, std::size_t n) { progression(i, n); };
  // the records come in list order on the builder's thread, and so do the failures told
  production.lue = [&images, &echecs](std::size_t i, const TEnrImage& enr) {
    if (enr.erreurLecture != 0) echecs(images.Entree(i)->Chemin + images.Entree(i)->Nom, enr.erreurLecture);
    if (enr.erreurAnnexe != 0) echecs(enr.annexeIllisible, enr.erreurAnnexe);
  };
  return production;
}

// Every listed image is an object, those without metadata too: the records are taken as
// they are read, and the raw rows are not kept.
void ProduireJSON(std::ostream& sortie, TListeEnFlux& images, const TChoixRapport& choix, TProduction production) {
  TEcrivainJSON ecrivain(sortie, choix.items);
  production.lue = [&, signalerEchec = production.lue](std::size_t i, const TEnrImage& enr) {
    signalerEchec(i, enr);
    ecrivain.Image(*images.Entree(i), enr);
  };
  production.recevoir = [](const TVueBrute&, std::size_t) {};
  ProduireRapport(images, choix, production);
  ecrivain.Terminer();
}

// The raw view's rows, separated values or CSV, gathered in a buffer kept throughout.
void ProduireLignes(std::ostream& sortie, bool csv, TListeEnFlux& images, const TChoixRapport& choix,
                    TProduction production) {
  std::string lignes;
  const auto ecrire = [&] {
    sortie.write(lignes.data(), static_cast<std::streamsize>(lignes.size()));
    lignes.clear();
  };
  production.recevoir = [&](const TVueBrute& brut, std::size_t i) {
    if (csv) {
      AjouterLigneCSV(lignes, brut, i);
    } else {
      AjouterLigneTexte(lignes, brut, i, choix.separateur);
    }
    if (lignes.size() >= kTailleEcriture) ecrire();
  };
  ProduireRapport(images, choix, production);
  ecrire();
}

// The raw forms are written line by line as the images are read, so that memory stays flat
// whatever the number of images; the formatted form needs the count of images in its title
// before its body, so it is written once the report is built. The JSON form has every listed
// image.
void Produire(std::ostream& sortie, const TOptionsCommande& options, const std::string& dossierLu, TListeEnFlux& images,
              const std::vector<std::uint8_t>& imageEntree, Echecs& echecs) {
  TChoixRapport choix;
  choix.items = ItemsDuMasque(options.masque);
  choix.separateur = options.separateur;
  choix.dossierLu = dossierLu;
  choix.lectureRecursive = options.recursif;
  choix.vueFormatee = options.format == FormatSortie::kRTF;

  Progression progression;
  TProduction production = Production(options, images, imageEntree, echecs, progression);
  switch (options.format) {
    case FormatSortie::kRTF: EcrireRTF(sortie, *ProduireRapport(images, choix, production)); return;
    case FormatSortie::kJSON: ProduireJSON(sortie, images, choix, std::move(production)); return;
    case FormatSortie::kCSV: ProduireLignes(sortie, true, images, choix, std::move(production)); return;
    case FormatSortie::kBrut:
    case FormatSortie::kTexte: ProduireLignes(sortie, false, images, choix, std::move(production)); return;
  }
}

// The folder the formatted view's title names: the first path's, made absolute without
// resolving links, with its trailing separator.
std::string DossierLu(const std::vector<std::string>& chemins) {
  if (chemins.empty() || chemins.front().empty() || chemins.front() == kCheminEntreeStandard) return {};
  std::string texte = CheminAbsolu(chemins.front());
  TGenreChemin genre{};
  if (GenreChemin(chemins.front(), genre) == 0 && genre != TGenreChemin::kDossier) {
    // a file: its folder, with the separator before its name
    std::size_t fin = texte.size();
    while (fin > 0 && !EstSeparateur(texte[fin - 1])) --fin;
    texte.resize(fin);
  }
  if (texte.empty() || !EstSeparateur(texte.back())) texte += kSeparateurDossier;
  return texte;
}

// The image on standard input, read once for every "-" among the paths; the exit status once
// a failure is told.
std::optional<int> ImageDeLEntree(const TOptionsCommande& options, std::vector<std::uint8_t>& imageEntree) {
  if (options.fichierListe == "-") {
    std::cerr << "kolvo-report: l'entrée standard ne peut donner à la fois la LISTE et une image.\n" << kUsage;
    return kErreurUsage;
  }
  std::error_code erreur;
  if (!gEntreeStandardOuverte) {
    erreur = std::error_code(EBADF, std::generic_category());
  } else {
    LireImageEntree(STDIN_FILENO, kTailleMaxEntreeStandard, imageEntree, erreur);
  }
  if (erreur == std::errc::file_too_large) {
    std::cerr << "kolvo-report: entrée standard : l'image dépasse " << (kTailleMaxEntreeStandard >> 20)
              << " Mio, la taille la plus grande lue sur l'entrée standard.\n";
    return kEchec;
  }
  if (erreur) {
    SignalerErreurSortie("entrée standard", erreur);
    return kEchec;
  }
  return std::nullopt;
}

// The images are read and written as the folders are walked, on a thread of their own.
// Returns the listed image that the output is, once found: the walk stops there.
std::string ListerEtProduire(std::ostream& sortie, const TOptionsCommande& options,
                             const std::vector<std::string>& chemins, const TSortieExistante& existante,
                             const std::vector<std::uint8_t>& imageEntree, Echecs& echecs) {
  TOptionsListe liste;
  liste.recursif = options.recursif;
  liste.formatsRecents = options.formatsRecents;
  liste.signaler = [&echecs](const std::string& chemin, int erreur) { echecs(chemin, erreur); };
  TListeEnFlux images;
  std::atomic<bool> arret = false;
  liste.arret = &arret;
  std::string imageSortie;
  liste.recevoir = [&](std::span<TEnrNCI> entrees) {
    if (existante.comparerImages) {
      for (std::size_t i = 0; i < entrees.size(); ++i) {
        if (IdFichier(entrees[i].Chemin + entrees[i].Nom) != existante.id) continue;
        // the images before it are read, the report is never put in place
        imageSortie = entrees[i].Chemin + entrees[i].Nom;
        arret = true;
        images.Ajouter(entrees.first(i));
        return;
      }
    }
    if (!arret) images.Ajouter(entrees);
  };
  std::exception_ptr erreurListage;
  {
    const std::jthread listage([&] {
      try {
        ListerChemins(chemins, liste);
      } catch (...) {
        erreurListage = std::current_exception();
      }
      images.Terminer();
    });
    Produire(sortie, options, DossierLu(chemins), images, imageEntree, echecs);
  }
  if (erreurListage) std::rethrow_exception(erreurListage);
  return imageSortie;
}

int Executer(const TOptionsCommande& options) {
  std::vector<std::string> chemins = options.chemins;
  if (!options.fichierListe.empty() && !AjouterListe(options, gEntreeStandardOuverte, chemins)) return kEchec;

  TSortieExistante existante;
  if (!VerifierSortie(options, chemins, existante)) return kEchec;

  std::vector<std::uint8_t> imageEntree;
  if (std::ranges::find(chemins, kCheminEntreeStandard) != chemins.end()) {
    if (const std::optional<int> statut = ImageDeLEntree(options, imageEntree)) return *statut;
  }

  // the output is made ready before the long work, so that a wrong name or a closed
  // standard output fails at once
  TSortieDescripteur sortieStandard(STDOUT_FILENO);
  std::unique_ptr<TSortieFichier> fichier;
  if (options.fichierSortie.empty()) {
    if (!gSortieStandardOuverte) {
      SignalerErreurSortie("sortie standard", std::error_code(EBADF, std::generic_category()));
      return kEchec;
    }
  } else {
    fichier = std::make_unique<TSortieFichier>(options.fichierSortie);
    if (!fichier->Prete()) {
      SignalerErreurSortie(options.fichierSortie, fichier->Erreur());
      return kEchec;
    }
  }

  Echecs echecs;
  const std::string imageSortie = ListerEtProduire(fichier ? fichier->Flux() : sortieStandard.Flux(), options, chemins,
                                                   existante, imageEntree, echecs);
  if (!imageSortie.empty()) {
    SignalerSortieLue(options.fichierSortie, imageSortie);
    return kEchec;
  }
  if (fichier ? !fichier->Terminer() : !sortieStandard.Terminer()) {
    SignalerErreurSortie(fichier ? options.fichierSortie : "sortie standard",
                         fichier ? fichier->Erreur() : sortieStandard.Erreur());
    return kEchec;
  }
  return echecs.Survenu() ? kEchec : kSucces;
}

}  // namespace

int main(int argc, char** argv) {
  // A standard stream closed by the caller would be the number of the next file opened, and
  // the report written into an image, or a list read from one: each is held by /dev/null.
  bool erreurOuverte = true;
  if (!TenirFluxStandard(STDIN_FILENO, gEntreeStandardOuverte) ||
      !TenirFluxStandard(STDOUT_FILENO, gSortieStandardOuverte) || !TenirFluxStandard(STDERR_FILENO, erreurOuverte)) {
    return kEchec;
  }
  std::ios::sync_with_stdio(false);
  AdopterLangueSysteme();

  const std::vector<std::string> arguments = ArgumentsUtf8(argc, argv);
  std::vector<const char*> pointeurs;
  for (const std::string& a : arguments) pointeurs.push_back(a.c_str());
  pointeurs.push_back(nullptr);
  const TAnalyseCommande analyse = AnalyserCommande(static_cast<int>(arguments.size()), pointeurs.data(), 0);
  switch (analyse.action) {
    case TAnalyseCommande::Action::kAide:
    case TAnalyseCommande::Action::kVersion:
    case TAnalyseCommande::Action::kListeItems: std::cout << analyse.texte; return kSucces;
    case TAnalyseCommande::Action::kErreur:
      std::cerr << "kolvo-report: " << Visible(analyse.texte) << '\n' << kUsage;
      return kErreurUsage;
    case TAnalyseCommande::Action::kExecuter: break;
  }
  return Executer(analyse.options);
}
