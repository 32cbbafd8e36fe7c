#include "MarkupHint/Balisage.h"

#include <algorithm>

#include "metadata/Texte.h"

namespace {

constexpr int kElargissementRegleCentree = 32;
constexpr int kEcartRegleCentree = 8;

// The byte length of the character that begins at i: a strict UTF-8 sequence counts as one
// character, and so does each byte of anything else, so that every byte string has a
// character count and no sequence is ever cut.
std::size_t LongueurCaractere(std::string_view texte, std::size_t i) {
  if (i >= texte.size()) return 1;
  const auto tete = static_cast<unsigned char>(texte[i]);
  const std::size_t n = tete >= 0xF0 ? 4 : tete >= 0xE0 ? 3 : tete >= 0xC0 ? 2 : 1;
  if (n == 1 || n > texte.size() - i) return 1;
  return EstUtf8Strict(texte.substr(i, n)) ? n : 1;
}

}  // namespace

TStyleBalise StyleDeLettre(char lettre) {
  switch (lettre) {
    case 'G': return TStyleBalise::Gras;
    case 'S': return TStyleBalise::Souligne;
    case 'T': return TStyleBalise::GrasSouligne;
    default: return TStyleBalise::Normal;
  }
}

TBaliseTrouvee ChercherBalise(bool ouvrante, std::string_view reste) {
  const std::string_view debut = ouvrante ? "<" : "</";
  const std::string_view fin = ouvrante ? ">" : "/>";
  const std::size_t p = reste.find(debut);
  const std::size_t q = reste.find(fin);
  if (p == std::string_view::npos || q == std::string_view::npos) return {};
  // exactly two characters between the tag's two ends, counted as characters so that a
  // letter outside ASCII takes its place like any other
  const std::size_t premiere = p + debut.size();
  const std::size_t seconde = premiere + LongueurCaractere(reste, premiere);
  if (seconde + LongueurCaractere(reste, seconde) != q) return {};
  TBaliseTrouvee balise;
  balise.Position = p;
  balise.Longueur = q + fin.size() - p;
  if (ouvrante) {
    balise.Placement = reste[premiere];
    balise.Style = reste[seconde];
  }
  return balise;
}

std::vector<std::string_view> DecouperLignes(std::string_view texte) {
  std::vector<std::string_view> lignes;
  std::size_t i = 0;
  while (i < texte.size()) {
    const std::size_t debut = i;
    while (i < texte.size() && texte[i] != '\r' && texte[i] != '\n') ++i;
    lignes.push_back(texte.substr(debut, i - debut));
    if (i < texte.size() && texte[i] == '\r') ++i;
    if (i < texte.size() && texte[i] == '\n') ++i;
  }
  return lignes;
}

TBalisage::TBalisage(const IMesureurBalisage& mesureur, IPeintreBalisage* peintre)
    : FMesureur(mesureur), FPeintre(peintre) {}

void TBalisage::Dessiner(int x, int y, std::string_view texte, TStyleBalise style) {
  // an empty piece draws nothing; the painter need not hear of it
  if (FPeintre != nullptr && !texte.empty()) FPeintre->Texte(x, y, texte, style);
}

std::string TBalisage::TraiterLigne(std::string_view ligne) {
  std::string sansBalises;
  const int h = FMesureur.Hauteur(ligne);
  const int haut = FRect.Haut + FY;
  int x = 0;
  std::string_view reste = ligne;
  for (;;) {
    const TBaliseTrouvee ouvrante = ChercherBalise(true, reste);
    // the window widens for a centred rule even when the span is never closed
    if (ouvrante.Trouvee() && ouvrante.Placement == 'P') FRegleCentreeVue = true;
    if (!ouvrante.Trouvee()) break;
    const TBaliseTrouvee fermante = ChercherBalise(false, reste);
    const std::size_t debutSpan = ouvrante.Position + ouvrante.Longueur;
    // a closing tag before or inside the opening one closes nothing
    if (!fermante.Trouvee() || fermante.Position < debutSpan) break;

    const std::string_view avant = reste.substr(0, ouvrante.Position);
    sansBalises += avant;
    if (FPeindre) Dessiner(FRect.Gauche + x, haut, avant, TStyleBalise::Normal);
    x += FMesureur.Largeur(avant, TStyleBalise::Normal);

    const TStyleBalise style = StyleDeLettre(ouvrante.Style);
    const std::string_view span = reste.substr(debutSpan, fermante.Position - debutSpan);
    sansBalises += span;
    const int largeurSpan = FMesureur.Largeur(span, style);
    if (FPeindre && FPeintre != nullptr) {
      const char placement = ouvrante.Placement;
      int xs = x;
      if (placement == 'C' || placement == 'P') xs = (FRect.Droite - FRect.Gauche - largeurSpan) / 2;
      xs += FRect.Gauche;
      if (placement != 'L') Dessiner(xs, haut, span, style);
      if (placement == 'P') {
        FPeintre->Trait(FRect.Gauche, xs - kEcartRegleCentree, haut + h / 2);
        FPeintre->Trait(xs + largeurSpan + kEcartRegleCentree, FRect.Droite, haut + h / 2);
      } else if (placement == 'L') {
        if (ouvrante.Style == 'S') {
          FPeintre->Trait(FRect.Gauche, FRect.Droite, haut + h / 2);
        } else {
          FPeintre->Trait(FRect.Gauche, FRect.Droite, haut + h / 3);
          FPeintre->Trait(FRect.Gauche, FRect.Droite, haut + (2 * h) / 3);
        }
      }
    }
    // a centred or ruled span still pushes what follows, as if it had been drawn inline
    x += largeurSpan;
    reste = reste.substr(fermante.Position + fermante.Longueur);
  }

  if (FPeindre) {
    Dessiner(FRect.Gauche + x, haut, reste, TStyleBalise::Normal);
    FY += h;
  } else {
    x += FMesureur.Largeur(reste, TStyleBalise::Normal);
    FLigneLaPlusLarge = std::max(FLigneLaPlusLarge, x);
  }
  sansBalises += reste;
  return sansBalises;
}

int TBalisage::TraiterTexte(bool peindre, std::string& texte, const TRectangleBalisage& rect) {
  FPeindre = peindre;
  FRect = rect;
  FY = 0;
  FLigneLaPlusLarge = 0;
  FRegleCentreeVue = false;

  FLignes.clear();
  for (const std::string_view ligne : DecouperLignes(texte)) FLignes.emplace_back(ligne);
  for (std::string& ligne : FLignes) ligne = TraiterLigne(ligne);

  if (!peindre) {
    std::string sansBalises;
    for (std::size_t i = 0; i < FLignes.size(); ++i) {
      if (i > 0) sansBalises += '\r';
      sansBalises += FLignes[i];
    }
    texte = std::move(sansBalises);
  }
  if (FRegleCentreeVue) FLigneLaPlusLarge += kElargissementRegleCentree;
  return FLigneLaPlusLarge;
}

TMesureBalisage MesurerBalisage(const IMesureurBalisage& mesureur, std::string_view texte) {
  TBalisage balisage(mesureur);
  TMesureBalisage mesure;
  std::string sansBalises(texte);
  mesure.Largeur = balisage.TraiterTexte(false, sansBalises, {});
  mesure.Lignes = balisage.Lignes();
  return mesure;
}

void PeindreBalisage(const IMesureurBalisage& mesureur, IPeintreBalisage& peintre, std::string_view texte,
                     const TRectangleBalisage& rect) {
  TBalisage balisage(mesureur, &peintre);
  std::string t(texte);
  balisage.TraiterTexte(true, t, rect);
}

namespace {

// Widths play no part in which text a line keeps.
class TMesureurNul final : public IMesureurBalisage {
public:
  int Largeur(std::string_view /*texte*/, TStyleBalise /*style*/) const override { return 0; }
  int Hauteur(std::string_view /*texte*/) const override { return 0; }
};

}  // namespace

std::string TexteSansBalisage(std::string_view texte) {
  const TMesureurNul mesureur;
  const std::vector<std::string> lignes = MesurerBalisage(mesureur, texte).Lignes;
  std::string sansBalises;
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    if (i > 0) sansBalises += '\n';
    sansBalises += lignes[i];
  }
  return sansBalises;
}
