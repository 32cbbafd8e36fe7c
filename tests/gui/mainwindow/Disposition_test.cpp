#include "mainwindow/Disposition.h"

#include <gtest/gtest.h>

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
  DisposerGauche(d, 249);
  DisposerSelonTaille(d, 544, 566);

  EXPECT_EQ(d.tvDossiers, (TRectangle{8, 24, 233, 288}));
  EXPECT_EQ(d.btLectRecurs, (TRectangle{8, 320, 112, 25}));
  EXPECT_EQ(d.btExplorer, (TRectangle{128, 320, 112, 25}));
  EXPECT_EQ(d.stImages.Top, 353);
  EXPECT_EQ(d.lbImages, (TRectangle{8, 369, 233, 158}));
  EXPECT_EQ(d.btImgsToutes, (TRectangle{8, 535, 112, 25}));
  EXPECT_EQ(d.btImgsAucune, (TRectangle{128, 535, 112, 25}));

  EXPECT_EQ(d.lbChoixMD, (TRectangle{8, 24, 528, 121}));
  EXPECT_EQ(d.btMDEXIFToutes, (TRectangle{8, 152, 78, 41}));
  EXPECT_EQ(d.btMDEXIFAucune, (TRectangle{94, 152, 78, 41}));
  EXPECT_EQ(d.bvChoixMD1, (TRectangle{180, 152, 17, 41}));
  EXPECT_EQ(d.btMDIPTCToutes, (TRectangle{188, 152, 78, 41}));
  EXPECT_EQ(d.btMDIPTCAucune, (TRectangle{274, 152, 78, 41}));
  EXPECT_EQ(d.bvChoixMD2, (TRectangle{360, 152, 17, 41}));
  EXPECT_EQ(d.btAfficherMetaDonnees, (TRectangle{368, 152, 165, 25}));
  EXPECT_EQ(d.ggAfficherMetaDonnees, d.btAfficherMetaDonnees);
  EXPECT_EQ(d.stSeparateur.Left, 368);
  EXPECT_EQ(d.cbSeparateur, (TRectangle{460, 184, 73, 21}));
  EXPECT_EQ(d.pcResultat, (TRectangle{8, 216, 528, 313}));
  EXPECT_EQ(d.btCopierRes, (TRectangle{8, 537, 176, 25}));
  EXPECT_EQ(d.btSauvegarderRes, (TRectangle{192, 537, 126, 25}));
  EXPECT_EQ(d.btImprimerRes, (TRectangle{326, 537, 126, 25}));
  EXPECT_EQ(d.btQuitter, (TRectangle{460, 537, 76, 25}));
}

TEST(Disposition, GrandeFenetre_ArrondisEtendus) {
  TDisposition d = DispositionConception();
  DisposerSelonTaille(d, 710, 700);
  EXPECT_EQ(d.btAfficherMetaDonnees.Width, 221);
  EXPECT_EQ(d.btMDEXIFToutes.Width, 106);
  EXPECT_EQ(d.btCopierRes.Width, 234);
  EXPECT_EQ(d.btSauvegarderRes.Width, 168);  // 167.5 to the even neighbour
  EXPECT_EQ(d.btQuitter.Width, 101);
  EXPECT_EQ(d.tvDossiers.Height, 378);
  EXPECT_EQ(d.lbImages.Height, 202);
  EXPECT_EQ(d.pcResultat.Height, 447);
  EXPECT_EQ(d.btQuitter.Left + d.btQuitter.Width, 8 + 234 + 8 + 168 + 8 + 168 + 8 + 101);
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
