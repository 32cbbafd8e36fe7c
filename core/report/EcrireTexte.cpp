#include "report/EcrireTexte.h"

void EcrireTexte(std::ostream& sortie, const TRapport& rapport) {
  // field by field, as LigneBrute joins them, without building each line first
  for (std::size_t i = 0; i < rapport.brut.NbLignes(); ++i) {
    for (std::size_t k = 0; k < rapport.brut.NbChamps(i); ++k) sortie << rapport.brut.Champ(i, k) << rapport.separateur;
    sortie << '\n';
  }
}
