#include "report/Rapport.h"

std::string TLigneFormatee::Texte() const {
  std::string texte;
  for (const TSegment& segment : segments) texte += segment.texte;
  return texte;
}

std::string LigneBrute(const TRapport& rapport, std::size_t i) {
  std::string ligne;
  for (std::size_t k = 0; k < rapport.brut.NbChamps(i); ++k) {
    ligne += rapport.brut.Champ(i, k);
    ligne += rapport.separateur;
  }
  return ligne;
}
