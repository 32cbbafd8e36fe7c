/*
 * Checks the figures of the window's layout as plain numbers, with no window opened. The first
 * tests pin down Arrondir, which multiplies an int by a TFacteur, a fraction held as a 64-bit
 * mantissa and a binary exponent, and rounds to an int. The layout tests start from
 * DispositionConception(), let DisposerGauche place the left panel for a given width where they
 * need it, then let DisposerSelonTaille apply a right panel width and a client height to the same
 * TDisposition. The last test covers the width the left panel gets when the window is too narrow
 * for both.
 */
#include "mainwindow/Disposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "ChiffresDisposition.h"

// Two roundings follow each other: the product to 64 significant bits, then that value to an
// integer, halves to even. The stored 0.15 is slightly above 0.15. For 670 the excess is just over
// half a unit in the product's last place, so it survives, and 100.5 becomes 101 instead of 100.
// For 550 it is under half a unit and vanishes, leaving exactly 82.5, hence 82.
TEST(Arrondir, ProduitEnPrecisionEtendue_PuisDemiAuPair) {
  struct Cas {
    int n;
    TFacteur f;
    int attendu;
  };
  const TFacteur tiers = Facteur(1, 3);
  const Cas cas[] = {
      {670, Facteur(15, 100), 101},  // 100.5, pushed up by the factor's excess
      {550, Facteur(15, 100), 82},   // 82.5, where the excess is lost: the half goes to even
      {670, Facteur(35, 100), 234},  // 234.5 to the even neighbour
      {670, Facteur(25, 100), 168},  // 167.5, exact: to the even neighbour
      {504, Facteur(35, 100), 176},
      {504, Facteur(15, 100), 76},
      {478, Facteur(67, 100), 320},
      {478, Facteur(33, 100), 158},
      {612, Facteur(67, 100), 410},
      {612, Facteur(33, 100), 202},
      {496, tiers, 165},
      {662, tiers, 221},
      {0, Facteur(35, 100), 0},
      {-10, Facteur(1, 4), -2},  // -2.5 to the even neighbour
      {-670, Facteur(15, 100), -101},
      {10, Facteur(15, 100), 2},  // 1.5
      {30, Facteur(15, 100), 4},  // 4.5 where the excess is lost too
      {2147483647, Facteur(1, 4), 536870912},
  };
  for (const Cas& c : cas) EXPECT_EQ(Arrondir(c.n, c.f), c.attendu) << c.n << " x " << c.f.mantisse;
}

// The mantissa is normalised, its top bit set, and the value is mantisse times 2 to the power
// exposant: for 1/4, 2^63 x 2^-65 = 2^-2.
TEST(Arrondir, FacteurLePlusProcheEnSoixanteQuatreBits) {
  EXPECT_EQ(Facteur(1, 4).mantisse, std::uint64_t{1} << 63);
  EXPECT_EQ(Facteur(1, 4).exposant, -65);
  EXPECT_EQ(Facteur(1, 3).mantisse, 0xAAAAAAAAAAAAAAABu);  // ...1010|1010 rounds up
  EXPECT_EQ(Facteur(15, 100).mantisse, 0x999999999999999Au);
}

// Where long double is the x87 type, the figures match its own arithmetic for every n that
// a window may give, and a few far beyond.
TEST(Arrondir, CommeLaPrecisionEtendueDuProcesseur) {
  if (std::numeric_limits<long double>::digits != 64) GTEST_SKIP() << "long double n'a pas 64 bits de mantisse ici";
  struct Facteurs {
    TFacteur entier;
    long double etendu;
  };
  // The L suffix matters: a plain 0.35 would be rounded to double first and lose the low bits
  // under comparison.
  const Facteurs facteurs[] = {
      {Facteur(1, 3), 1.0L / 3.0L}, {Facteur(35, 100), 0.35L}, {Facteur(25, 100), 0.25L},
      {Facteur(15, 100), 0.15L},    {Facteur(67, 100), 0.67L}, {Facteur(33, 100), 0.33L},
  };
  for (const Facteurs& f : facteurs) {
    for (int n = -5000; n <= 20000; ++n) {
      // Converting n is exact, so the multiplication does the first rounding and nearbyint the
      // second, to even on a half in the default rounding mode.
      const int attendu = static_cast<int>(std::nearbyint(static_cast<long double>(n) * f.etendu));
      ASSERT_EQ(Arrondir(n, f.entier), attendu) << n << " x " << static_cast<double>(f.etendu);
    }
    // The lowest int is written as a subtraction because 2147483648 does not fit an int.
    for (const int n : {1 << 20, 123456789, 2147483647, -2147483647 - 1}) {
      const auto attendu = static_cast<long long>(std::nearbyint(static_cast<long double>(n) * f.etendu));
      EXPECT_EQ(Arrondir(n, f.entier), attendu) << n << " x " << static_cast<double>(f.etendu);
    }
  }
}

TEST(Disposition, TailleDeConception_ChiffresAttendus) {
  TDisposition d = DispositionConception();
  DisposerGauche(d, kGaucheConception);
  DisposerSelonTaille(d, kDroiteConception, kHauteurClientConception);
  for (const TChiffreControle& c : kChiffresConception) EXPECT_EQ(d.*c.champ, c.attendu) << c.nom;
  EXPECT_EQ(d.stImages.Top, kHautStImagesConception);
  EXPECT_EQ(d.stSeparateur.Left, kGaucheStSeparateurConception);
}

TEST(Disposition, GrandeFenetre_ArrondisEtendus) {
  const TChiffresGrandeFenetre& g = kGrandeFenetre;
  TDisposition d = DispositionConception();
  DisposerSelonTaille(d, g.droite, g.hauteurClient);
  EXPECT_EQ(d.btAfficherMetaDonnees.Width, g.afficher);
  EXPECT_EQ(d.btMDEXIFToutes.Width, g.groupe);
  EXPECT_EQ(d.btCopierRes.Width, g.copier);
  EXPECT_EQ(d.btSauvegarderRes.Width, g.sauvegarder);
  EXPECT_EQ(d.btQuitter.Width, g.quitter);
  EXPECT_EQ(d.tvDossiers.Height, g.arbre);
  EXPECT_EQ(d.lbImages.Height, g.images);
  EXPECT_EQ(d.pcResultat.Height, g.resultat);
  // The right edge is the sum of widths already rounded, with 8 before each of the four buttons,
  // so rounding differences add up along the row.
  EXPECT_EQ(d.btQuitter.Left + d.btQuitter.Width, 8 + g.copier + 8 + g.sauvegarder + 8 + g.sauvegarder + 8 + g.quitter);
}

TEST(Disposition, RedimensionnementSeul_NeDeplaceRienAGauche) {
  TDisposition avant = DispositionConception();
  DisposerGauche(avant, 300);
  TDisposition d = avant;
  DisposerSelonTaille(d, 900, 1000);
  // Heights are left out of the comparison, since they do follow the client height.
  for (auto champ :
       {&TDisposition::tvDossiers, &TDisposition::btLectRecurs, &TDisposition::btExplorer, &TDisposition::stImages,
        &TDisposition::lbImages, &TDisposition::btImgsToutes, &TDisposition::btImgsAucune}) {
    EXPECT_EQ((d.*champ).Left, (avant.*champ).Left);
    EXPECT_EQ((d.*champ).Width, (avant.*champ).Width);
  }
  // The loop compares only before and after, so these fixed figures prove that DisposerGauche
  // really applied the width of 300: the tree takes 300 - 16 = 284.
  EXPECT_EQ(d.tvDossiers.Width, 284);
  EXPECT_EQ(d.btExplorer.Left, 154);
  EXPECT_EQ(d.btImgsAucune.Left, 154);
}

TEST(LargeurGaucheDeplacee, DroiteTropEtroite_GaucheCedeLaPlace) {
  struct Cas {
    int fenetre, gauche, droite, attendu;
  };
  // When the right panel is too narrow, the left one gets the window's width less 540: 1000 - 540
  // = 460. That can exceed the width asked, as 260 becoming 264 shows. At 700 the difference is
  // 160, so the least width of 249 wins.
  const Cas cas[] = {
      {1000, 597, 400, 460},                        // the right panel too narrow: the left one gives way
      {1000, 400, 544, 400},                        // wide enough: the left panel stays
      {804, 249, 544, 249},  {804, 260, 533, 264},  // measured on the outer width: 804 - 540
      {700, 249, 448, 249},                         // never below the panel's least width
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(LargeurGaucheDeplacee(c.fenetre, c.gauche, c.droite), c.attendu)
        << c.fenetre << " " << c.gauche << " " << c.droite;
  }
}
