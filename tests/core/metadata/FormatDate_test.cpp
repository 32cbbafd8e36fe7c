/*
 * Turns counts of seconds since 1970 into local times with SecondesEnDate and compares their text
 * with fixed expectations. The first test goes through the date and time patterns of a regional
 * setting, the second gives FormaterDateHeure a pattern directly.
 */
#include "metadata/FormatDate.h"

#include <gtest/gtest.h>

#include "metadata/LireCRW.h"

namespace {

// The AP in the time pattern switches h to the 12-hour clock, so 14:30:05 is expected as 2:30:05
// PM.
const TReglagesRegionaux kUS{".", "M/d/yy", "h:mm:ss AP"};

}  // namespace

TEST(FormaterDateRegionale, DateEtHeureSelonLesReglages) {
  struct Cas {
    std::int32_t secondes;
    TReglagesRegionaux reglages;
    const char* attendu;
  };
  // The lowest value is written as a subtraction because 2147483648 does not fit a 32-bit int, so
  // negating it would not give an int.
  const Cas cas[] = {
      {1072362605, ReglagesFrancais(), "25/12/2003 14:30:05"},
      {1068485966, ReglagesFrancais(), "10/11/2003 17:39:26"},
      {0, ReglagesFrancais(), "01/01/1970"},  // midnight: the date alone
      {1078012800, ReglagesFrancais(), "29/02/2004"},
      {-1, ReglagesFrancais(), "31/12/1969 23:59:59"},
      {-140961600, ReglagesFrancais(), "14/07/1965 12:00:00"},
      {-2147483647 - 1, ReglagesFrancais(), "13/12/1901 20:45:52"},
      {2147483647, ReglagesFrancais(), "19/01/2038 03:14:07"},
      {1072362605, kUS, "12/25/03 2:30:05 PM"},
      {1041757503, kUS, "1/5/03 9:05:03 AM"},
      {-140961600, kUS, "7/14/65 12:00:00 PM"},
      {30, kUS, "1/1/70 12:00:30 AM"},
      {-1, kUS, "12/31/69 11:59:59 PM"},
      {0, kUS, "1/1/70"},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(FormaterDateRegionale(SecondesEnDate(c.secondes), c.reglages), c.attendu) << c.secondes;
  }
}

TEST(FormaterDateHeure, LettresNomsEtTexteLitteral) {
  const auto jeudi = SecondesEnDate(1072362605);     // Thursday 25 December 2003, 14:30:05
  // One-digit day, month, hour, minute and second, so that d and dd, or H and HH, give different
  // texts.
  const auto dimanche = SecondesEnDate(1041757503);  // Sunday 5 January 2003, 09:05:03
  struct Cas {
    std::chrono::local_seconds instant;
    const char* motif;
    const char* attendu;
  };
  // Inside quotes letters are literal, a doubled quote gives one quote, and an unclosed quote runs
  // to the end of the pattern. Three y are taken as yy and a literal y, hence 03y.
  const Cas cas[] = {
      {jeudi, "dddd d MMMM yyyy", "jeudi 25 décembre 2003"},
      {jeudi, "ddd dd MMM yy", "jeu. 25 déc. 03"},
      {dimanche, "ddd d MMM", "dim. 5 janv."},
      {dimanche, "d/M H:m:s", "5/1 9:5:3"},
      {dimanche, "dd/MM HH:mm:ss", "05/01 09:05:03"},
      {jeudi, "HH 'h' mm", "14 h 30"},
      {jeudi, "h:mm ap", "2:30 pm"},
      {jeudi, "hh:mm:ss A", "02:30:05 PM"},
      {jeudi, "'a' h", "a 14"},  // a quoted "a" keeps the 24-hour clock
      {jeudi, "'l''heure' H", "l'heure 14"},
      {jeudi, "''H''", "'14'"},
      {jeudi, "HH:mm:ss.zzz", "14:30:05.000"},
      {jeudi, "y-yyy", "y-03y"},  // a lone y is text
      {jeudi, "yyyy.MM.dd t", "2003.12.25 t"},
      {jeudi, "H' sans fin", "14 sans fin"},
      {jeudi, "", ""},
  };
  for (const Cas& c : cas) EXPECT_EQ(FormaterDateHeure(c.instant, c.motif, ReglagesFrancais()), c.attendu) << c.motif;
}
