#include <algorithm>

#include "DossierSysteme.h"

std::string DossierCommeLeSysteme(const std::string& dossier) {
  std::string windows = dossier;
  const auto finDesNoms = windows.empty() || windows.back() != '/' ? windows.end() : windows.end() - 1;
  std::replace(windows.begin(), finDesNoms, '/', '\\');
  return windows;
}
