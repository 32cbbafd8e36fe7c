#pragma once
// A folder as the system writes it, in the report: one implementation file per system.

#include <string>

// dossier as the folder tree holds it (UTF-8, "/" between names, "/" at the end). On Windows
// with backslashes, the one that ends it included, as kolvo-report.exe and the listing write
// folders there. Elsewhere the folder as it is.
std::string DossierCommeLeSysteme(const std::string& dossier);
