#pragma once
// A folder as the system writes it, in the report: one implementation file per system.

#include <string>

// dossier as the folder tree holds it (UTF-8, "/" between names, "/" at the end). On Windows
// with backslashes between names, as kolvo-report.exe writes the folders it is given; the "/"
// that ends it stays, as the listing puts one after each folder on every system. Elsewhere
// the folder as it is.
std::string DossierCommeLeSysteme(const std::string& dossier);
