#include "metadata/EnrImage.h"

const std::array<TEnrImage::ChampTexte, kNbItems> TEnrImage::kChamps = {
    &TEnrImage::cAppareil,       &TEnrImage::cFocale,          &TEnrImage::cFocale35,
    &TEnrImage::cVitesse,        &TEnrImage::cDiaphragme,      &TEnrImage::cDatePDV,
    &TEnrImage::cISO,            &TEnrImage::cOrientation,     &TEnrImage::cCommentaire,
    &TEnrImage::cModeExposition, &TEnrImage::cModeMesure,      &TEnrImage::cBalanceBlancs,
    &TEnrImage::cFlash,          &TEnrImage::cLegendeTitre,    &TEnrImage::cLegendeTexte,
    &TEnrImage::cLegendeCopyright, &TEnrImage::cLegendeAuteur, &TEnrImage::cMotsCles,
    &TEnrImage::cCategorie,      &TEnrImage::cCategorieSuppl,  &TEnrImage::cCredits,
    &TEnrImage::cCreditsSource,  &TEnrImage::cOrigineNom,      &TEnrImage::cOrigineDate,
    &TEnrImage::cOrigineVille,   &TEnrImage::cOrigineEtat,     &TEnrImage::cOriginePays,
};

std::vector<std::string_view> TEnrImage::Valeurs(int item) const {
  const std::string_view texte = Item(item);
  const std::vector<TPlageValeur>* plages = item == kMotsCles          ? &valeursMotsCles
                                            : item == kCategorieSuppl ? &valeursCategoriesSuppl
                                                                      : nullptr;
  std::vector<std::string_view> valeurs;
  if (plages == nullptr) {
    if (!texte.empty()) valeurs.push_back(texte);
    return valeurs;
  }
  for (const TPlageValeur& plage : *plages) {
    // a text cut after reading keeps the values that lie before the cut
    if (plage.debut < plage.fin && plage.fin <= texte.size()) {
      valeurs.push_back(texte.substr(plage.debut, plage.fin - plage.debut));
    }
  }
  return valeurs;
}
