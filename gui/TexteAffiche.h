#pragma once
// Bytes read from files and folder names, as the program shows them.

#include <QString>
#include <string_view>

// Strict UTF-8 as it stands, anything else read as Windows-1252, as for the texts of image
// files; control characters but the tab shown by visible stand-ins, as the core's display
// rule makes them (TexteAffichable).
QString TexteAffiche(std::string_view octets);
