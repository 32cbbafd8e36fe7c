#include <gtest/gtest.h>

#include <string>

#include "systeme/FormatsRegionaux.h"

// The names that POSIX systems set, in all their forms, and the dates each locale writes.
TEST(FormatsRegionaux, ParNomDeLocale) {
  struct Cas {
    const char* nom;
    const char* date;
    const char* heure;
  };
  const Cas cas[] = {
      {"fr_FR.UTF-8", "dd/MM/yyyy", "HH:mm:ss"},
      {"fr_FR", "dd/MM/yyyy", "HH:mm:ss"},
      {"fr_FR@euro", "dd/MM/yyyy", "HH:mm:ss"},
      {"fr-FR", "dd/MM/yyyy", "HH:mm:ss"},
      {"fr", "dd/MM/yyyy", "HH:mm:ss"},
      {"fr_CA.UTF-8", "yyyy-MM-dd", "HH 'h' mm 'min' ss 's'"},
      {"en_US.UTF-8", "M/d/yy", "h:mm:ss AP"},
      {"EN_us", "M/d/yy", "h:mm:ss AP"},
      {"en", "M/d/yy", "h:mm:ss AP"},
      {"en_GB.UTF-8", "dd/MM/yyyy", "HH:mm:ss"},
      {"de_DE.UTF-8", "dd.MM.yy", "HH:mm:ss"},
      // a territory the language has no data for: the language's own
      {"fr_US.UTF-8", "dd/MM/yyyy", "HH:mm:ss"},
      {"fr_ZZ", "dd/MM/yyyy", "HH:mm:ss"},
      // the C locale, and names that name no language
      {"C", "d MMM yyyy", "HH:mm:ss"},
      {"C.UTF-8", "d MMM yyyy", "HH:mm:ss"},
      {"POSIX", "d MMM yyyy", "HH:mm:ss"},
      {"", "d MMM yyyy", "HH:mm:ss"},
      {"zz_ZZ", "d MMM yyyy", "HH:mm:ss"},
      {"/etc/passwd", "d MMM yyyy", "HH:mm:ss"},
      {"fr_FRANCE_TROP_LONG_POUR_UNE_ETIQUETTE", "dd/MM/yyyy", "HH:mm:ss"},
  };
  for (const Cas& c : cas) {
    const TFormatsDates formats = FormatsDeLocale(c.nom);
    EXPECT_EQ(formats.dateCourte, c.date) << c.nom;
    EXPECT_EQ(formats.heureLongue, c.heure) << c.nom;
  }
}
