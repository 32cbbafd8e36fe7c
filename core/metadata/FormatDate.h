#pragma once
// Dates written with the user's regional patterns.

#include <chrono>
#include <string>
#include <string_view>

#include "metadata/ReglagesRegionaux.h"

// Writes a wall-clock date-time with a pattern in the letters of Qt's QLocale formats, since
// the patterns come from the system locale through Qt:
//   d dd M MM yy yyyy            day, month, two- and four-digit year
//   ddd dddd MMM MMMM            day and month names, from the regional settings
//   h hh H HH m mm s ss z zzz    hours (h on a 12-hour clock when the pattern holds AP),
//                                minutes, seconds, milliseconds (always zero)
//   AP A ap a                    "AM"/"PM", upper- or lower-case after the first letter
//   'text'                       literal text; '' is one quote, inside or outside quotes
// Every other character is copied, and so is a lone y.
std::string FormaterDateHeure(std::chrono::local_seconds instant, std::string_view motif,
                              const TReglagesRegionaux& reglages);

// The short date, one blank and the long time; the date alone at midnight exactly.
std::string FormaterDateRegionale(std::chrono::local_seconds instant, const TReglagesRegionaux& reglages);
