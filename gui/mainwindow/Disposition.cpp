#include "Disposition.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr TFacteur kTiers = Facteur(1, 3);
constexpr TFacteur kFacteur35 = Facteur(35, 100);
constexpr TFacteur kQuart = Facteur(1, 4);
constexpr TFacteur kFacteur15 = Facteur(15, 100);
constexpr TFacteur kFacteur67 = Facteur(67, 100);
constexpr TFacteur kFacteur33 = Facteur(33, 100);

// v / 2^decalage taken to the nearest integer, a half to the even neighbour.
std::uint64_t DecalerArrondi(std::uint64_t v, int decalage) {
  if (decalage <= 0) return v << -decalage;
  if (decalage > 64) return 0;  // v is below half of 2^decalage
  const std::uint64_t moitie = std::uint64_t{1} << (decalage - 1);
  const std::uint64_t quotient = decalage == 64 ? 0 : v >> decalage;
  const std::uint64_t reste = decalage == 64 ? v : v & ((moitie << 1) - 1);
  if (reste > moitie || (reste == moitie && (quotient & 1) != 0)) return quotient + 1;
  return quotient;
}

int LongueurBits(std::uint64_t v) {
  int n = 0;
  while (v != 0) {
    v >>= 1;
    ++n;
  }
  return n;
}

// Beside the row of its left neighbour, a gap of 8 apart.
int ApresAvecEcart(const TRectangle& voisin) { return voisin.Left + voisin.Width + 8; }

}  // namespace

const TControleDispose& ControleDispose(std::string_view nom) {
  for (const TControleDispose& c : kControlesDisposes) {
    if (nom == c.nom) return c;
  }
  throw std::out_of_range("ControleDispose");
}

TDisposition DispositionConception() {
  TDisposition d;
  for (const TControleDispose& c : kControlesDisposes) d.*c.champ = c.conception;
  return d;
}

int Arrondir(int n, TFacteur f) {
  if (n == 0) return 0;
  // both roundings are symmetric about zero: work on the magnitude
  const std::uint64_t a = n < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(static_cast<std::int64_t>(n))
                                : static_cast<std::uint64_t>(n);
  // the exact product a × mantisse, below 2^96, in two 64-bit halves (a is below 2^32)
  const std::uint64_t bas32 = f.mantisse & 0xFFFFFFFFu;
  const std::uint64_t haut32 = f.mantisse >> 32;
  const std::uint64_t pBas = a * bas32;
  const std::uint64_t pHaut = a * haut32;
  const std::uint64_t bas = pBas + (pHaut << 32);
  const std::uint64_t haut = (pHaut >> 32) + (bas < pBas ? 1 : 0);
  int exposant = f.exposant;

  // the product to 64 significant bits, a half to even
  const int longueur = haut != 0 ? 64 + LongueurBits(haut) : LongueurBits(bas);
  std::uint64_t produit = bas;
  if (longueur > 64) {
    const int d = longueur - 64;  // 1 to 32
    const std::uint64_t garde = (haut << (64 - d)) | (bas >> d);
    const std::uint64_t reste = bas & ((std::uint64_t{1} << d) - 1);
    const std::uint64_t moitie = std::uint64_t{1} << (d - 1);
    produit = garde;
    if (reste > moitie || (reste == moitie && (garde & 1) != 0)) {
      ++produit;
      if (produit == 0) {  // carried into a 65th bit
        produit = std::uint64_t{1} << 63;
        ++exposant;
      }
    }
    exposant += d;
  }

  // then to the nearest integer, a half to even
  const auto entier = static_cast<std::int64_t>(DecalerArrondi(produit, -exposant));
  return static_cast<int>(n < 0 ? -entier : entier);
}

int LargeurGaucheDeplacee(int largeurFenetre, int largeurGauche, int largeurDroite) {
  if (largeurDroite < kLargeurMinDroit) largeurGauche = largeurFenetre - kSupplementMinFenetre;
  return std::max(largeurGauche, kLargeurMinPanneau);
}

void DisposerGauche(TDisposition& d, int largeurGauche) {
  const int t = largeurGauche - 16;
  const int moitie = (t - 8) / 2;

  d.tvDossiers.Width = t;
  d.btLectRecurs.Width = moitie;
  d.btExplorer.Width = moitie;
  d.btExplorer.Left = d.btLectRecurs.Width + 16;
  d.lbImages.Width = t;
  d.btImgsToutes.Width = moitie;
  d.btImgsAucune.Width = moitie;
  d.btImgsAucune.Left = ApresAvecEcart(d.btImgsToutes);
}

void DisposerSelonTaille(TDisposition& d, int largeurDroite, int hauteurClient) {
  const int w = largeurDroite - 16;
  d.lbChoixMD.Width = w;

  // the row of group buttons, bevels and the show button at top 152
  const int a = Arrondir(w - 32, kTiers);
  const int b = (a - 8) / 2;
  d.btMDEXIFToutes.Width = b;
  d.btMDEXIFAucune.Width = b;
  d.btMDEXIFAucune.Left = ApresAvecEcart(d.btMDEXIFToutes);
  d.bvChoixMD1.Left = ApresAvecEcart(d.btMDEXIFAucune);
  d.btMDIPTCToutes.Width = b;
  d.btMDIPTCToutes.Left = d.bvChoixMD1.Left + 8;
  d.btMDIPTCAucune.Width = b;
  d.btMDIPTCAucune.Left = ApresAvecEcart(d.btMDIPTCToutes);
  d.bvChoixMD2.Left = ApresAvecEcart(d.btMDIPTCAucune);
  d.btAfficherMetaDonnees.Width = a;
  d.btAfficherMetaDonnees.Left = d.bvChoixMD2.Left + 8;
  // the gauge hides the show button exactly while a report is built
  d.ggAfficherMetaDonnees.Left = d.btAfficherMetaDonnees.Left;
  d.ggAfficherMetaDonnees.Width = d.btAfficherMetaDonnees.Width;
  d.stSeparateur.Left = d.btAfficherMetaDonnees.Left;
  d.cbSeparateur.Left = d.btAfficherMetaDonnees.Left + d.btAfficherMetaDonnees.Width - d.cbSeparateur.Width;

  d.pcResultat.Width = w;

  // the action buttons under the report
  const int c = w - 24;
  d.btCopierRes.Width = Arrondir(c, kFacteur35);
  d.btSauvegarderRes.Width = Arrondir(c, kQuart);
  d.btSauvegarderRes.Left = ApresAvecEcart(d.btCopierRes);
  d.btImprimerRes.Width = d.btSauvegarderRes.Width;
  d.btImprimerRes.Left = ApresAvecEcart(d.btSauvegarderRes);
  d.btQuitter.Width = Arrondir(c, kFacteur15);
  d.btQuitter.Left = ApresAvecEcart(d.btImprimerRes);

  // the left panel, top to bottom: two thirds for the tree, one third for the images
  const int h = hauteurClient - 88;
  d.tvDossiers.Height = Arrondir(h, kFacteur67) - 32;
  d.btLectRecurs.Top = d.tvDossiers.Top + d.tvDossiers.Height + 8;
  d.btExplorer.Top = d.btLectRecurs.Top;
  d.stImages.Top = d.btLectRecurs.Top + d.btLectRecurs.Height + 8;
  d.lbImages.Height = Arrondir(h, kFacteur33);
  d.lbImages.Top = d.stImages.Top + 16;
  d.btImgsToutes.Top = d.lbImages.Top + d.lbImages.Height + 8;
  d.btImgsAucune.Top = d.btImgsToutes.Top;

  d.pcResultat.Height = hauteurClient - 253;
  d.btCopierRes.Top = d.pcResultat.Top + d.pcResultat.Height + 8;
  d.btSauvegarderRes.Top = d.btCopierRes.Top;
  d.btImprimerRes.Top = d.btCopierRes.Top;
  d.btQuitter.Top = d.btCopierRes.Top;
}
