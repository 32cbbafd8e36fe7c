#pragma once
// The user's regional settings, handed to the core as a value.

#include <string>

// Date and time patterns use the letters of Qt's QLocale formats (dd, MM, yyyy, HH, mm, ss,
// h, AP...), since the GUI and kolvo-report fill them from the system locale.
struct TReglagesRegionaux {
  std::string separateurDecimal = ",";
  std::string formatDateCourte = "dd/MM/yyyy";
  std::string formatHeureLongue = "HH:mm:ss";
};

// French settings, as the tests and the documentation use them.
inline TReglagesRegionaux ReglagesFrancais() { return TReglagesRegionaux{}; }
