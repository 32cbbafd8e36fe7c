#include "mainwindow/Disposition.h"

#include <gtest/gtest.h>

#include "ChiffresDisposition.h"

TEST(Arrondir, ProduitEnPrecisionEtendue_PuisDemiAuPair) {
  struct Cas { int n; long double f; int attendu; };
  const Cas cas[] = {
      {670, 0.15L, 101},  // 100.5, pushed up by the factor's excess
      {550, 0.15L, 82},   // 82.5, where the excess is lost: the half goes to even
      {670, 0.35L, 234},  // 234.5 to the even neighbour
      {504, 0.35L, 176},
      {504, 0.15L, 76},
      {478, 0.67L, 320},
      {478, 0.33L, 158},
      {496, 1.0L / 3.0L, 165},
      {662, 1.0L / 3.0L, 221},
      {0, 0.35L, 0},
      {-10, 0.25L, -2},  // -2.5 to the even neighbour
  };
  for (const Cas& c : cas) EXPECT_EQ(Arrondir(c.n, c.f), c.attendu) << c.n << " x " << static_cast<double>(c.f);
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
  EXPECT_EQ(d.btQuitter.Left + d.btQuitter.Width, 8 + g.copier + 8 + g.sauvegarder + 8 + g.sauvegarder + 8 + g.quitter);
}

TEST(Disposition, RedimensionnementSeul_NeDeplaceRienAGauche) {
  TDisposition avant = DispositionConception();
  DisposerGauche(avant, 300);
  TDisposition d = avant;
  DisposerSelonTaille(d, 900, 1000);
  for (auto champ : {&TDisposition::tvDossiers, &TDisposition::btLectRecurs, &TDisposition::btExplorer,
                     &TDisposition::stImages, &TDisposition::lbImages, &TDisposition::btImgsToutes,
                     &TDisposition::btImgsAucune}) {
    EXPECT_EQ((d.*champ).Left, (avant.*champ).Left);
    EXPECT_EQ((d.*champ).Width, (avant.*champ).Width);
  }
  EXPECT_EQ(d.tvDossiers.Width, 284);
  EXPECT_EQ(d.btExplorer.Left, 154);
  EXPECT_EQ(d.btImgsAucune.Left, 154);
}

TEST(LargeurGaucheDeplacee, DroiteTropEtroite_GaucheCedeLaPlace) {
  struct Cas { int fenetre, gauche, droite, attendu; };
  const Cas cas[] = {
      {1000, 597, 400, 460},  // the right panel too narrow: the left one gives way
      {1000, 400, 544, 400},  // wide enough: the left panel stays
      {804, 249, 544, 249},
      {804, 260, 533, 264},   // measured on the outer width: 804 - 540
      {700, 249, 448, 249},   // never below the panel's least width
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(LargeurGaucheDeplacee(c.fenetre, c.gauche, c.droite), c.attendu)
        << c.fenetre << " " << c.gauche << " " << c.droite;
  }
}
