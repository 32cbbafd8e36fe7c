#include "metadata/EnrImage.h"

namespace {

// The rules that the readers and the masks rely on, checked when the catalogue is compiled.
constexpr bool CatalogueCoherent() {
  for (int i = 0; i < kNbItems; ++i) {
    const TDescriptionItem& d = DescriptionItem(i);
    // the groups are ranges: the EXIF items first
    if ((d.groupe == EGroupeItem::kEXIF) != (i <= kDernierEXIF)) return false;
    // an IPTC item has its dataset and its group flag, an EXIF item neither nor XMP property
    const bool iptc = d.groupe == EGroupeItem::kIPTC;
    if ((d.iptc.dataset != 0) != iptc || (d.iptc.drapeau != nullptr) != iptc) return false;
    if (!iptc && d.xmp.espace != EEspaceXMP::kAucun) return false;
    if ((d.xmp.espace == EEspaceXMP::kAucun) != d.xmp.nom.empty()) return false;
    // a list of XMP is a repeatable dataset's
    if ((d.xmp.forme == EFormeXMP::kListe) && d.iptc.valeurs == nullptr) return false;
    for (int j = 0; j < i; ++j) {
      const TDescriptionItem& e = DescriptionItem(j);
      if (d.champ == e.champ || d.libelle == e.libelle || d.alias == e.alias) return false;
      if (iptc && d.iptc.dataset == e.iptc.dataset) return false;
      if (!d.xmp.nom.empty() && d.xmp.espace == e.xmp.espace && d.xmp.nom == e.xmp.nom) return false;
    }
  }
  // the masks are 32-bit
  return kNbItems <= 32;
}
static_assert(CatalogueCoherent());

}  // namespace

std::vector<std::string_view> TEnrImage::Valeurs(int item) const {
  const std::string_view texte = Item(item);
  const auto valeursRepetees = DescriptionItem(item).iptc.valeurs;
  std::vector<std::string_view> valeurs;
  if (valeursRepetees == nullptr) {
    if (!texte.empty()) valeurs.push_back(texte);
    return valeurs;
  }
  for (const TPlageValeur& plage : this->*valeursRepetees) {
    // a text cut after reading keeps the values that lie before the cut
    if (plage.debut < plage.fin && plage.fin <= texte.size()) {
      valeurs.push_back(texte.substr(plage.debut, plage.fin - plage.debut));
    }
  }
  return valeurs;
}
