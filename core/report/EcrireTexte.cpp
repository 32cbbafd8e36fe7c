#include "report/EcrireTexte.h"

void EcrireTexte(std::ostream& sortie, const TRapport& rapport) {
  for (std::size_t i = 0; i < rapport.brut.NbLignes(); ++i) sortie << LigneBrute(rapport, i) << '\n';
}
