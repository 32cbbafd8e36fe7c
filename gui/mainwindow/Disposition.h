#pragma once
// The arithmetic that keeps the main window's controls in proportion to the window and to
// the splitter. It works on numbers only: the window gathers the current geometry of its
// controls, these functions change what the rules govern, and the window applies the
// result. Every other figure (design lefts, tops and heights) passes through unchanged.

#include <compare>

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
  TRectangle lbChoixMD, btMDEXIFToutes, btMDEXIFAucune, bvChoixMD1, btMDIPTCToutes, btMDIPTCAucune,
      bvChoixMD2, btAfficherMetaDonnees, ggAfficherMetaDonnees, stSeparateur, cbSeparateur,
      pcResultat, btCopierRes, btSauvegarderRes, btImprimerRes, btQuitter;
};

// The geometry of these controls as the window is designed, for a client area of 796 × 566.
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

// The rounding of the layout: n × f formed in x87 extended precision (64-bit significand),
// then taken to the nearest integer, a half to the even neighbour. The product is rounded
// to 64 bits before the halving test, so a factor's excess over its decimal decides some
// halves upward: n = 670 and f = 0.15 give 101, n = 550 and f = 0.15 give 82. These
// figures hold where long double is the x87 extended type (gcc and clang on x86).
int Arrondir(int n, long double f);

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
