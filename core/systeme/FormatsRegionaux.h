#pragma once
// The date and time formats of a locale named as POSIX systems name them (LANG, LC_TIME).

#include <string_view>

struct TFormatsDates {
  std::string_view dateCourte;   // the short date format
  std::string_view heureLongue;  // the long time format, without its time-zone part
};

// "fr_FR.UTF-8", "fr_FR@euro", "fr-FR", "fr": the formats that the window's toolkit gives that
// locale, so that the command and the window write the same dates. A language alone takes
// its main territory's formats, an unknown territory too; an unknown language, "C", "POSIX"
// or nothing take the C locale's.
TFormatsDates FormatsDeLocale(std::string_view nom);
