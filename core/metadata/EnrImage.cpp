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
