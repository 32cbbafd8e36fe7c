#include "report/EcrireTexte.h"

#include <string>

#include "metadata/Texte.h"

void AjouterLigneTexte(std::string& sortie, const TVueBrute& brut, std::size_t i, std::string_view separateur) {
  // the separator is the user's own choice, and written as given
  brut.PourChaqueChamp(i, [&](std::string_view champ) {
    AjouterVisible(sortie, champ);
    sortie += separateur;
  });
  sortie += '\n';
}

void EcrireTexte(std::ostream& sortie, const TRapport& rapport) {
  // one write per line, from a buffer kept from line to line
  std::string ligne;
  for (std::size_t i = 0; i < rapport.brut.NbLignes(); ++i) {
    ligne.clear();
    AjouterLigneTexte(ligne, rapport.brut, i, rapport.separateur);
    sortie.write(ligne.data(), static_cast<std::streamsize>(ligne.size()));
  }
}
