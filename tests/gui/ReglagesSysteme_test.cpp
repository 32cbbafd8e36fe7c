#include "ReglagesSysteme.h"

#include <gtest/gtest.h>
#include <QLocale>

TEST(ReglagesDeLocale, FrancaisEtAnglais) {
  const TReglagesRegionaux fr = ReglagesDeLocale(QLocale(QLocale::French, QLocale::France));
  EXPECT_EQ(fr.separateurDecimal, ",");
  EXPECT_EQ(fr.formatDateCourte, "dd/MM/yyyy");
  EXPECT_EQ(fr.formatHeureLongue, "HH:mm:ss");

  const TReglagesRegionaux en = ReglagesDeLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(en.separateurDecimal, ".");
  EXPECT_EQ(en.formatHeureLongue.find('t'), std::string::npos);
}

// The names that ddd/dddd/MMM/MMMM write follow the locale, Sunday first: under the C
// locale a CRW date must not come out with French month names.
TEST(ReglagesDeLocale, NomsDesJoursEtDesMois) {
  const TReglagesRegionaux fr = ReglagesDeLocale(QLocale(QLocale::French, QLocale::France));
  const TReglagesRegionaux defaut;
  EXPECT_EQ(fr.nomsJoursCourts, defaut.nomsJoursCourts);
  EXPECT_EQ(fr.nomsJoursLongs, defaut.nomsJoursLongs);
  EXPECT_EQ(fr.nomsMoisCourts, defaut.nomsMoisCourts);
  EXPECT_EQ(fr.nomsMoisLongs, defaut.nomsMoisLongs);

  const TReglagesRegionaux c = ReglagesDeLocale(QLocale::c());
  EXPECT_EQ(c.nomsJoursLongs[0], "Sunday");
  EXPECT_EQ(c.nomsMoisCourts[10], "Nov");
}
