#include "ReglagesSysteme.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(ReglagesDeLocale, FrancaisEtAnglais) {
  const TReglagesRegionaux fr = ReglagesDeLocale(QLocale(QLocale::French, QLocale::France));
  EXPECT_EQ(fr.separateurDecimal, ",");
  EXPECT_EQ(fr.formatDateCourte, "dd/MM/yyyy");
  EXPECT_EQ(fr.formatHeureLongue, "HH:mm:ss");

  const TReglagesRegionaux en = ReglagesDeLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(en.separateurDecimal, ".");
  EXPECT_EQ(en.formatHeureLongue.find('t'), std::string::npos);
}
