#include "metadata/EnrImage.h"

namespace {

using ChampTexte = std::string TEnrImage::*;

constexpr std::array<ChampTexte, kNbItems> kChamps = {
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

}  // namespace

std::string& TEnrImage::Item(int item) { return this->*kChamps.at(static_cast<std::size_t>(item)); }

const std::string& TEnrImage::Item(int item) const {
  return this->*kChamps.at(static_cast<std::size_t>(item));
}
