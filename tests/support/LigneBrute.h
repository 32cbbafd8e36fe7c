#pragma once
// Line i of a report's raw view as its bytes: every field followed by the separator.

#include <cstddef>
#include <string>

#include "report/Rapport.h"

inline std::string LigneBrute(const TRapport& rapport, std::size_t i) {
  std::string ligne;
  for (std::size_t k = 0; k < rapport.brut.NbChamps(i); ++k) {
    ligne += rapport.brut.Champ(i, k);
    ligne += rapport.separateur;
  }
  return ligne;
}
