#include "metadata/Marqueurs.h"

namespace {
constexpr std::uint64_t kPositionApresSOI = 2;
constexpr std::uint16_t kTailleChampLongueur = 2;
}  // namespace

bool ChercherMarqueur(Curseur& curseur, bool depuisDebut, std::uint8_t code) {
  if (depuisDebut) curseur.Aller(kPositionApresSOI);
  while (curseur.Ok()) {
    const std::uint8_t premier = curseur.U8();
    const std::uint8_t second = curseur.U8();
    if (curseur.Echec() || premier != kOctetMarqueur) return false;
    if (second == code) return true;
    const std::uint16_t longueur = curseur.U16BE();
    // a length below 2 would move back onto the same marker forever
    if (longueur < kTailleChampLongueur) return false;
    curseur.Sauter(longueur - kTailleChampLongueur);
  }
  return false;
}
