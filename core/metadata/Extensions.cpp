#include "metadata/Extensions.h"

#include <algorithm>
#include <array>

std::string ExtensionMajuscule(std::string_view nom) {
  const std::size_t point = nom.rfind('.');
  if (point == std::string_view::npos) return {};
  std::string extension(nom.substr(point));
  for (char& c : extension) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return extension;
}

bool EstFichierJPEG(std::string_view nom) {
  const std::string extension = ExtensionMajuscule(nom);
  return extension == ".JPG" || extension == ".JPEG";
}

bool EstCRW(std::string_view nom) { return ExtensionMajuscule(nom) == ".CRW"; }

bool EstTypeImage(std::string_view nom) {
  static constexpr std::array<std::string_view, 11> kExtensions = {
      ".JPG", ".JPEG", ".CRW", ".CR2", ".NEF", ".MRW", ".ORF", ".PEF", ".RAF", ".TIF", ".PNG"};
  const std::string extension = ExtensionMajuscule(nom);
  return std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end();
}
