#include "report/Rapport.h"

#include <algorithm>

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

std::string_view TVueBrute::ChampExact(std::size_t ligne, std::size_t k) const {
  const std::size_t i = premiersChamps_.at(ligne) + k;
  const auto trouve = std::lower_bound(exacts_.begin(), exacts_.end(), i,
                                       [](const auto& exact, std::size_t indice) { return exact.first < indice; });
  if (trouve != exacts_.end() && trouve->first == i) return trouve->second;
  return Champ(ligne, k);
}
