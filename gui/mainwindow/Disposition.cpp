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

// The last column of the table below.
constexpr bool kEntree = true;
constexpr bool kAffiche = false;

// Beside the row of its left neighbour, a gap of 8 apart.
int ApresAvecEcart(const TRectangle& voisin) { return voisin.Left + voisin.Width + 8; }

}  // namespace

const std::array<TControleDispose, kNbControlesDisposes> kControlesDisposes = {{
    // left panel
    {"tvDossiers", &TDisposition::tvDossiers, {8, 24, 233, 257}, nullptr, kEntree},
    {"btLectRecurs", &TDisposition::btLectRecurs, {8, 288, 113, 25}, "bt_lecture_recursive", kEntree},
    {"btExplorer", &TDisposition::btExplorer, {128, 288, 113, 25}, "bt_explorer", kEntree},
    {"stImages", &TDisposition::stImages, {8, 320, 0, 13}, nullptr, kAffiche},
    {"lbImages", &TDisposition::lbImages, {8, 336, 233, 193}, nullptr, kEntree},
    {"btImgsToutes", &TDisposition::btImgsToutes, {8, 536, 113, 25}, "bt_toutes", kEntree},
    {"btImgsAucune", &TDisposition::btImgsAucune, {128, 536, 113, 25}, "bt_aucune", kEntree},
    // right panel
    {"lbChoixMD", &TDisposition::lbChoixMD, {8, 24, 529, 121}, nullptr, kEntree},
    {"btMDEXIFToutes", &TDisposition::btMDEXIFToutes, {8, 152, 81, 41}, "bt_toutes", kEntree},
    {"btMDEXIFAucune", &TDisposition::btMDEXIFAucune, {96, 152, 81, 41}, "bt_aucune", kEntree},
    {"bvChoixMD1", &TDisposition::bvChoixMD1, {184, 152, 17, 41}, nullptr, kAffiche},
    {"btMDIPTCToutes", &TDisposition::btMDIPTCToutes, {192, 152, 81, 41}, "bt_toutes", kEntree},
    {"btMDIPTCAucune", &TDisposition::btMDIPTCAucune, {280, 152, 81, 41}, "bt_aucune", kEntree},
    {"bvChoixMD2", &TDisposition::bvChoixMD2, {368, 152, 17, 41}, nullptr, kAffiche},
    {"btAfficherMetaDonnees", &TDisposition::btAfficherMetaDonnees, {376, 152, 161, 25}, "bt_afficher", kEntree},
    {"ggAfficherMetaDonnees", &TDisposition::ggAfficherMetaDonnees, {376, 152, 161, 25}, nullptr, kAffiche},
    {"stSeparateur", &TDisposition::stSeparateur, {376, 184, 0, 13}, nullptr, kAffiche},
    {"cbSeparateur", &TDisposition::cbSeparateur, {464, 184, 73, 21}, nullptr, kEntree},
    {"pcResultat", &TDisposition::pcResultat, {8, 216, 529, 313}, nullptr, kAffiche},
    {"btCopierRes", &TDisposition::btCopierRes, {8, 536, 177, 25}, "bt_copier", kAffiche},
    {"btSauvegarderRes", &TDisposition::btSauvegarderRes, {192, 536, 129, 25}, "bt_sauvegarder", kAffiche},
    {"btImprimerRes", &TDisposition::btImprimerRes, {328, 536, 129, 25}, "bt_imprimer", kAffiche},
    {"btQuitter", &TDisposition::btQuitter, {464, 536, 73, 25}, "bt_quitter", kAffiche},
}};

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
