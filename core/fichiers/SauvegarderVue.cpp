#include "fichiers/SauvegarderVue.h"

#include <ostream>

#include "fichiers/RemplacementFichier.h"
#include "report/EcrireRTF.h"
#include "report/EcrireTexte.h"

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
