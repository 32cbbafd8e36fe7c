#include "metadata/Extensions.h"

#include <algorithm>
#include <array>

namespace {

char Majuscule(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string_view Extension(std::string_view nom) {
  const std::size_t point = nom.rfind('.');
  return point == std::string_view::npos ? std::string_view() : nom.substr(point);
}

// Compared in place: every file of a listing goes through here.
bool EstExtension(std::string_view extension, std::string_view majuscule) {
  return extension.size() == majuscule.size() &&
         std::equal(extension.begin(), extension.end(), majuscule.begin(),
                    [](char a, char b) { return Majuscule(a) == b; });
}

}  // namespace

std::string ExtensionMajuscule(std::string_view nom) {
  std::string extension(Extension(nom));
  std::transform(extension.begin(), extension.end(), extension.begin(), Majuscule);
  return extension;
}

bool EstFichierJPEG(std::string_view nom) {
  const std::string_view extension = Extension(nom);
  return EstExtension(extension, ".JPG") || EstExtension(extension, ".JPEG");
}

bool EstCRW(std::string_view nom) { return EstExtension(Extension(nom), ".CRW"); }

bool EstTypeImage(std::string_view nom) {
  static constexpr std::array<std::string_view, 11> kExtensions = {
      ".JPG", ".JPEG", ".CRW", ".CR2", ".NEF", ".MRW", ".ORF", ".PEF", ".RAF", ".TIF", ".PNG"};
  const std::string_view extension = Extension(nom);
  return std::ranges::any_of(kExtensions, [&](std::string_view e) { return EstExtension(extension, e); });
}
