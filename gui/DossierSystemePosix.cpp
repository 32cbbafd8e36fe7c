/*
 * Folder names already use the system's separator here, so nothing is converted.
 */
#include "DossierSysteme.h"

std::string DossierCommeLeSysteme(const std::string& dossier) { return dossier; }
