#pragma once
// The user's regional settings, handed to the core as a value.

#include <array>
#include <string>

// Date and time patterns use the letters of Qt's QLocale formats (dd, MM, yyyy, HH, mm, ss,
// h, AP...), since the GUI and kolvo-report fill them from the system locale, and so do the
// day and month names that ddd, dddd, MMM and MMMM write. The defaults are the French ones.
struct TReglagesRegionaux {
  std::string separateurDecimal = ",";
  std::string formatDateCourte = "dd/MM/yyyy";
  std::string formatHeureLongue = "HH:mm:ss";
  // By weekday from Sunday, by month from January.
  std::array<std::string, 7> nomsJoursCourts = {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."};
  std::array<std::string, 7> nomsJoursLongs = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};
  std::array<std::string, 12> nomsMoisCourts = {"janv.", "févr.", "mars",  "avr.", "mai",  "juin",
                                                "juil.", "août",  "sept.", "oct.", "nov.", "déc."};
  std::array<std::string, 12> nomsMoisLongs = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                               "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
};

// French settings, as the tests and the documentation use them.
inline TReglagesRegionaux ReglagesFrancais() { return TReglagesRegionaux{}; }
