#include "report/EcrireTexte.h"

#include <string>

void EcrireTexte(std::ostream& sortie, const TRapport& rapport) {
  // one write per line, from a buffer kept from line to line
  std::string ligne;
  for (std::size_t i = 0; i < rapport.brut.NbLignes(); ++i) {
    ligne.clear();
    for (std::size_t k = 0; k < rapport.brut.NbChamps(i); ++k) {
      ligne += rapport.brut.Champ(i, k);
      ligne += rapport.separateur;
    }
    ligne += '\n';
    sortie.write(ligne.data(), static_cast<std::streamsize>(ligne.size()));
  }
}
