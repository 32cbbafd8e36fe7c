#include "metadata/Extensions.h"

#include <algorithm>
#include <array>
#include <span>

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

constexpr std::array<std::string_view, 13> kTIFFRecents = {".TIFF", ".DNG", ".ARW", ".SR2", ".NRW", ".RW2", ".RWL",
                                                           ".SRW", ".ERF", ".3FR", ".DCR", ".KDC", ".IIQ"};
constexpr std::array<std::string_view, 5> kTIFFAnciens = {".CR2", ".NEF", ".ORF", ".PEF", ".TIF"};
constexpr std::array<std::string_view, 5> kISOBMFF = {".HEIC", ".HEIF", ".HIF", ".AVIF", ".CR3"};
constexpr std::array<std::string_view, 2> kAutresRecents = {".WEBP", ".JXL"};

// Compared in place, as the former types.
bool EstUne(std::string_view nom, std::span<const std::string_view> extensions) {
  const std::string_view extension = Extension(nom);
  return std::ranges::any_of(extensions, [&](std::string_view e) { return EstExtension(extension, e); });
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

bool EstTIFFRecent(std::string_view nom) { return EstUne(nom, kTIFFRecents); }

bool EstTypeImageRecent(std::string_view nom) {
  return EstUne(nom, kTIFFRecents) || EstUne(nom, kISOBMFF) || EstUne(nom, kAutresRecents);
}

bool EstTypeImage(std::string_view nom, bool formatsRecents) {
  return EstTypeImage(nom) || (formatsRecents && EstTypeImageRecent(nom));
}

Structure StructureDe(std::string_view nom) {
  if (EstFichierJPEG(nom)) return Structure::kJPEG;
  if (EstUne(nom, kTIFFAnciens) || EstUne(nom, kTIFFRecents)) return Structure::kTIFF;
  if (EstUne(nom, kISOBMFF)) return Structure::kISOBMFF;
  const std::string_view extension = Extension(nom);
  if (EstExtension(extension, ".WEBP")) return Structure::kRIFF;
  if (EstExtension(extension, ".PNG")) return Structure::kPNG;
  if (EstExtension(extension, ".JXL")) return Structure::kJXL;
  return Structure::kAucune;
}
