#include "report/Rapport.h"

std::string TLigneFormatee::Texte() const {
  std::string texte;
  for (const TSegment& segment : segments) texte += segment.texte;
  return texte;
}

std::string LigneBrute(const TRapport& rapport, std::size_t i) {
  std::string ligne;
  for (const std::string& champ : rapport.brut.at(i)) {
    ligne += champ;
    ligne += rapport.separateur;
  }
  return ligne;
}
