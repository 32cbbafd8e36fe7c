/*
 * Swaps separators one for one in a copy, keeping the length.
 */
#include <algorithm>

#include "DossierSysteme.h"

std::string DossierCommeLeSysteme(const std::string& dossier) {
  std::string windows = dossier;
  std::replace(windows.begin(), windows.end(), '/', '\\');
  return windows;
}
