#include "mainwindow/ActionsRapport.h"

#include <cstring>

#include "BigIniFiles/RemplacementFichier.h"
#include "report/EcrireRTF.h"
#include "report/EcrireTexte.h"

std::error_code RemplacerPar(const std::string& chemin, const std::function<bool(std::ostream&)>& ecrire) {
  // streamed into the file beside the target: a report of many thousand images is never
  // held twice in memory
  TRemplacementFichier fichier(chemin);
  const auto erreur = [&fichier] {
    return fichier.Erreur() ? fichier.Erreur() : std::make_error_code(std::errc::io_error);
  };
  if (!fichier.Ouvert()) return erreur();
  // a content left unfinished is never put in place
  if (!ecrire(fichier.Flux())) return erreur();
  // a stream that failed is refused by Valider, which tells the system's reason
  if (!fichier.Valider()) return erreur();
  return {};
}

std::error_code SauvegarderVue(const TRapport& rapport, EModeVue mode, const std::string& chemin) {
  return RemplacerPar(chemin, [&](std::ostream& sortie) {
    if (mode == EModeVue::kFormate) {
      EcrireRTF(sortie, rapport);
    } else {
      EcrireTexte(sortie, rapport);
    }
    // the writers always finish; the stream's own failure is told by the replacement
    return true;
  });
}

QString TexteErreur(const std::error_code& erreur) {
  // strerror follows LC_MESSAGES, which the program's locale set at start
  if (erreur.category() == std::generic_category() || erreur.category() == std::system_category()) {
    return QString::fromLocal8Bit(std::strerror(erreur.value()));
  }
  return QString::fromStdString(erreur.message());
}
