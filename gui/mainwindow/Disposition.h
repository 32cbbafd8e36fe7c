#pragma once
// The arithmetic that keeps the main window's controls in proportion to the window and to
// the splitter. It works on numbers only: the window gathers the current geometry of its
// controls, these functions change what the rules govern, and the window applies the
// result. Every other figure (design lefts, tops and heights) passes through unchanged.

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string_view>

struct TRectangle {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TRectangle&, const TRectangle&) = default;
};

// The controls whose geometry the rules touch, in the coordinates of their panel.
struct TDisposition {
  // left panel
  TRectangle tvDossiers, btLectRecurs, btExplorer, stImages, lbImages, btImgsToutes, btImgsAucune;
  // right panel
  TRectangle lbChoixMD, btMDEXIFToutes, btMDEXIFAucune, bvChoixMD1, btMDIPTCToutes, btMDIPTCAucune, bvChoixMD2,
      btAfficherMetaDonnees, ggAfficherMetaDonnees, stSeparateur, cbSeparateur, pcResultat, btCopierRes,
      btSauvegarderRes, btImprimerRes, btQuitter;
};

// One control that the layout rules place: its object name, its figures in TDisposition, its
// rectangle as the window is designed (for a client area of 796 × 566), for a button its
// picture (a file of the window's resources, without ".svg"), else null, and whether it is an
// input of a listing or a build, frozen while one runs. The table below is the one list of
// these controls: the window creates, finds, places and freezes them from it.
struct TControleDispose {
  const char* nom;
  TRectangle TDisposition::*champ;
  TRectangle conception;
  const char* image;
  bool entree;
};

// The last column of the table below.
inline constexpr bool kEntree = true;
inline constexpr bool kAffiche = false;

// Every control that the layout rules place, in the order of creation.
inline constexpr auto kControlesDisposes = std::to_array<TControleDispose>({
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
});
inline constexpr std::size_t kNbControlesDisposes = kControlesDisposes.size();

// The row of the control named nom; throws std::out_of_range for a name not in the table.
const TControleDispose& ControleDispose(std::string_view nom);

// The geometry of these controls as the window is designed.
TDisposition DispositionConception();

// Width of the splitter between the panels, and the least width of either panel.
inline constexpr int kLargeurSeparateur = 3;
inline constexpr int kLargeurMinPanneau = 249;
// Below this width the right panel's controls no longer fit: the left panel gives way.
inline constexpr int kLargeurMinDroit = 544;
// The window's least outer size is the left panel's width plus this, by kHauteurMinFenetre.
inline constexpr int kSupplementMinFenetre = 540;
inline constexpr int kHauteurMinFenetre = 600;
// The designed window measures 804 × 600 outside around a client area of 796 × 566. Its
// real frame is unknown until the window is on screen (and absent on some platforms), so
// the least size is kept on the client area, less this designed frame.
inline constexpr int kCadreLargeur = 8;
inline constexpr int kCadreHauteur = 34;
inline constexpr int kHauteurMinClient = kHauteurMinFenetre - kCadreHauteur;
inline constexpr int LargeurMinClient(int largeurGauche) {
  return largeurGauche + kSupplementMinFenetre - kCadreLargeur;
}

// A factor of the layout as the value with a 64-bit significand nearest to num / den:
// mantisse × 2^exposant, mantisse's top bit set. Formed in integers, so that it is the
// same on every machine, whatever its long double.
struct TFacteur {
  std::uint64_t mantisse;
  int exposant;
};

constexpr TFacteur Facteur(std::uint64_t num, std::uint64_t den) {
  // num / den brought into [1, 2) by powers of two (num and den below 2^32)
  int exposant = 0;
  while (num < den) {
    num *= 2;
    --exposant;
  }
  while (num >= 2 * den) {
    den *= 2;
    ++exposant;
  }
  // 64 bits of the quotient by long division, then the rest decides: nearest, half to even
  std::uint64_t m = 0;
  std::uint64_t reste = num;
  for (int i = 0; i < 64; ++i) {
    m <<= 1;
    if (reste >= den) {
      m |= 1;
      reste -= den;
    }
    reste *= 2;
  }
  if (reste > den || (reste == den && (m & 1) != 0)) {
    ++m;
    if (m == 0) {
      m = std::uint64_t{1} << 63;
      ++exposant;
    }
  }
  return {m, exposant - 63};
}

// The rounding of the layout: n × f rounded to 64 significant bits, then taken to the
// nearest integer, a half to the even neighbour, as x87 extended precision does it. The
// product is rounded to 64 bits before the halving test, so a factor's excess over its
// decimal decides some halves upward: n = 670 and f = 0.15 give 101, n = 550 and f = 0.15
// give 82. Computed in integers: the same figures on every platform.
int Arrondir(int n, TFacteur f);

// The left panel's width once the splitter has been dropped: when the right panel has become
// too narrow, the left one shrinks to leave it room, measured on the window's outer width.
// Never below the panel's least width.
int LargeurGaucheDeplacee(int largeurFenetre, int largeurGauche, int largeurDroite);

// The widths and lefts of the left panel's controls for a left panel largeurGauche wide.
// Only the splitter changes these.
void DisposerGauche(TDisposition& d, int largeurGauche);

// Everything that follows the window's size: the right panel's widths and lefts for a right
// panel largeurDroite wide, and both panels' heights and tops for a client area
// hauteurClient high.
void DisposerSelonTaille(TDisposition& d, int largeurDroite, int hauteurClient);
