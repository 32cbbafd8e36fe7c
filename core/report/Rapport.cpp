#include "report/Rapport.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

constexpr int kRetraitImage = 0;
constexpr int kRetraitGroupe = kPointsParNiveau;
constexpr int kRetraitElement = 2 * kPointsParNiveau;
constexpr int kTailleTitre = 12;
constexpr int kTailleImage = 10;
constexpr int kTailleElement = 8;
constexpr std::size_t kNbLignesTitre = 2;
constexpr std::size_t kPremierChampItem = 2;  // after Chemin and Image

struct Groupe {
  std::uint8_t drapeau;
  std::string_view nom;
  int premier;
  int dernier;
};

constexpr Groupe kGroupes[] = {
    {TVueFormatee::kGroupeEXIF, "EXIF :", kPremierEXIF, kDernierEXIF},
    {TVueFormatee::kGroupeIPTC, "IPTC :", kPremierIPTC, kDernierIPTC},
};

}  // namespace

std::string TLigneFormatee::Texte() const {
  std::string texte;
  for (const TSegment& segment : segments) texte += segment.texte;
  return texte;
}

TVueFormatee::TVueFormatee(const std::bitset<kNbItems>& items, std::string dossierLu, bool recursif)
    : FItems(items), FDossierLu(std::move(dossierLu)), FRecursif(recursif) {}

std::size_t TVueFormatee::AjouterImage(std::uint8_t groupes, const TNonVides& nonVides) {
  // blocks are one line apart
  const std::size_t premiere = FPremieresLignes.empty() ? kNbLignesTitre : FNbLignes + 1;
  FPremieresLignes.push_back(static_cast<std::uint32_t>(premiere));
  FGroupes.push_back(groupes);
  // a shown group has its heading, even when none of its items has a value, and a line for
  // each item that has one
  std::size_t nbElements = 0;
  for (std::size_t g = 0; g < std::size(kGroupes); ++g) {
    if ((groupes & kGroupes[g].drapeau) != 0) nbElements += 1 + nonVides[g];
  }
  FNbLignes = premiere + 1 + nbElements;
  return premiere;
}

int TVueFormatee::TaillePoints(std::size_t i) const {
  if (i >= NbLignes()) throw std::out_of_range("TVueFormatee::TaillePoints");
  if (i == 0) return kTailleTitre;
  // the empty line under the title takes the first numbered line's attributes
  if (i == 1) return kTailleImage;
  const auto bloc = std::upper_bound(FPremieresLignes.begin(), FPremieresLignes.end(), i) - 1;
  // a block's numbered line; its headings, items and the break after it are all of one size
  return i == *bloc ? kTailleImage : kTailleElement;
}

std::vector<TCouleur> TVueFormatee::Couleurs() const {
  // only the title has a colour of its own
  if (NbLignes() == 0) return {};
  return {kBleu};
}

TLigneFormatee TVueFormatee::Ligne(const TVueBrute& brut, std::size_t i) const {
  TLigneFormatee ligne;
  RemplirLigne(brut, i, ligne);
  return ligne;
}

namespace {

// The line made of n runs in the view's own colour, each empty with the given attributes;
// the runs already there keep the room of their texts.
TSegment& Segments(TLigneFormatee& ligne, int retrait, std::size_t n, unsigned style, int taillePoints) {
  ligne.retraitPoints = retrait;
  ligne.segments.resize(n);
  for (TSegment& segment : ligne.segments) {
    segment.texte.clear();
    segment.style = style;
    segment.taillePoints = taillePoints;
    segment.couleurDefaut = true;
    segment.couleur = TCouleur{};
  }
  return ligne.segments.front();
}

void RemplirTitre(TLigneFormatee& ligne, const std::string& dossierLu, bool recursif, std::size_t nbImages) {
  TSegment& titre = Segments(ligne, kRetraitImage, 1, kStyleGras, kTailleTitre);
  titre.texte.append("\"").append(dossierLu).append(recursif ? "..." : "").append("\" - ");
  titre.texte.append(std::to_string(nbImages)).append(" image").append(nbImages > 1 ? "s" : "");
  titre.couleurDefaut = false;
  titre.couleur = kBleu;
}

void RemplirItem(TLigneFormatee& ligne, int k, std::string_view valeur) {
  const TDescriptionItem& item = DescriptionItem(k);
  Segments(ligne, kRetraitElement, 2, kStyleAucun, kTailleElement);
  TSegment& libelle = ligne.segments[0];
  libelle.style = kStyleSouligne;
  libelle.texte.append(item.libelle).append(" :");
  // the space comes also without a unit, so such a line ends with it
  ligne.segments[1].texte.append(" ").append(item.prefixe).append(valeur).append(" ").append(item.unite);
}

// Line reste of a block's groups: the headings of the groups it shows, each followed by its
// ticked items that hold a value. The raw row holds a field for every ticked item, shown or not.
void RemplirElement(TLigneFormatee& ligne, const TVueBrute& brut, std::size_t ligneBrute, std::uint8_t groupes,
                    const std::bitset<kNbItems>& items, std::size_t reste) {
  std::size_t champ = kPremierChampItem;
  for (const Groupe& g : kGroupes) {
    const bool montre = (groupes & g.drapeau) != 0;
    if (montre) {
      if (reste == 0) {
        Segments(ligne, kRetraitGroupe, 1, kStyleGras, kTailleElement).texte.append(g.nom);
        return;
      }
      --reste;
    }
    for (int k = g.premier; k <= g.dernier; ++k) {
      if (!items[static_cast<std::size_t>(k)]) continue;
      const std::string_view valeur = brut.Champ(ligneBrute, champ++);
      if (!montre || valeur.empty()) continue;
      if (reste > 0) {
        --reste;
        continue;
      }
      RemplirItem(ligne, k, valeur);
      return;
    }
  }
  throw std::logic_error("TVueFormatee::Ligne: block shorter than counted");
}

}  // namespace

void TVueFormatee::RemplirLigne(const TVueBrute& brut, std::size_t i, TLigneFormatee& ligne) const {
  if (i >= NbLignes()) throw std::out_of_range("TVueFormatee::Ligne");
  const std::size_t nb = FPremieresLignes.size();
  if (i == 0) {
    RemplirTitre(ligne, FDossierLu, FRecursif, nb);
    return;
  }
  // inserted before the first numbered line, it takes that line's attributes
  if (i == 1) {
    Segments(ligne, kRetraitImage, 1, kStyleGras, kTailleImage);
    return;
  }

  const std::size_t bloc =
      static_cast<std::size_t>(std::upper_bound(FPremieresLignes.begin(), FPremieresLignes.end(), i) -
                               FPremieresLignes.begin()) -
      1;
  // the break between two blocks keeps the size and indent of the block before it
  if (bloc + 1 < nb && i + 1 == FPremieresLignes[bloc + 1]) {
    Segments(ligne, kRetraitElement, 1, kStyleAucun, kTailleElement);
    return;
  }
  const std::size_t ligneBrute = bloc + 1;
  const std::size_t rang = i - FPremieresLignes[bloc];
  if (rang == 0) {
    TSegment& image = Segments(ligne, kRetraitImage, 1, kStyleGras, kTailleImage);
    image.texte.append(std::to_string(bloc + 1)).append(") ").append(brut.Champ(ligneBrute, 1)).append(" :");
    return;
  }
  RemplirElement(ligne, brut, ligneBrute, FGroupes[bloc], FItems, rang - 1);
}

std::string_view TVueBrute::ChampExact(std::size_t ligne, std::size_t k) const {
  const std::size_t i = FPremiersChamps.at(ligne) + k;
  const auto trouve = std::lower_bound(FExacts.begin(), FExacts.end(), i,
                                       [](const auto& exact, std::size_t indice) { return exact.first < indice; });
  if (trouve != FExacts.end() && trouve->first == i) return trouve->second;
  return Champ(ligne, k);
}
