/*
 * Steps a cursor through JPEG segments and searches them for a code; Suivant, Longueur and Passer
 * must run in that order, since the jump uses the position and length the first two store.
 */
#include "metadata/Marqueurs.h"

bool ParcoursSegments::Suivant(std::uint8_t& code) {
  const std::uint8_t premier = FC.U8();
  code = FC.U8();
  FTete = FC.Position();
  return FC.Ok() && premier == kOctetMarqueur;
}

bool ParcoursSegments::Longueur(std::uint16_t& longueur) {
  longueur = FC.U16BE();
  FLongueur = longueur;
  // a length below 2 would move back onto the same marker forever
  return FC.Ok() && longueur >= kTailleChampLongueur;
}

bool ChercherMarqueur(Curseur& curseur, bool depuisDebut, std::uint8_t code) {
  if (depuisDebut) curseur.Aller(kPositionApresSOI);
  ParcoursSegments segments(curseur);
  std::uint8_t lu = 0;
  std::uint16_t longueur = 0;
  while (segments.Suivant(lu)) {
    // Tested before the length is read, so that the cursor is still on the length field.
    if (lu == code) return true;
    if (!segments.Longueur(longueur)) return false;
    segments.Passer();
  }
  return false;
}
