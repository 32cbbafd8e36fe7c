#include "metadata/Extensions.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr char Majuscule(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string_view Extension(std::string_view nom) {
  const std::size_t point = nom.rfind('.');
  return point == std::string_view::npos ? std::string_view() : nom.substr(point);
}

// Compared in place: every file of a listing goes through here.
bool EstExtension(std::string_view extension, std::string_view majuscule) {
  return extension.size() == majuscule.size() && std::equal(extension.begin(), extension.end(), majuscule.begin(),
                                                            [](char a, char b) { return Majuscule(a) == b; });
}

struct TExtension {
  std::string_view extension;
  std::uint8_t format;
};

constexpr std::size_t kNbExtensions = [] {
  std::size_t n = 0;
  for (const TFormat& f : kFormats) {
    for (const std::string_view& e : f.extensions) n += e.empty() ? 0 : 1;
  }
  return n;
}();

// Every extension of the catalogue beside its format, in the catalogue's order.
constexpr auto kExtensions = [] {
  std::array<TExtension, kNbExtensions> extensions{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < kFormats.size(); ++i) {
    for (const std::string_view& e : kFormats[i].extensions) {
      if (!e.empty()) extensions[n++] = {e, static_cast<std::uint8_t>(i)};
    }
  }
  return extensions;
}();

// The rules that the lookups and the readers rely on, checked when the catalogue is compiled.
constexpr bool CatalogueCoherent() {
  if (kFormats.size() > 256) return false;
  for (std::size_t i = 0; i < kExtensions.size(); ++i) {
    const std::string_view e = kExtensions[i].extension;
    if (e.size() < 2 || e[0] != '.' || e.find('.', 1) != std::string_view::npos) return false;
    if (!std::ranges::all_of(e, [](char c) { return Majuscule(c) == c; })) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (kExtensions[j].extension == e) return false;
    }
  }
  for (const TFormat& f : kFormats) {
    if (f.extensions[0].empty()) return false;
    // only a container's EXIF data wait for the recent formats (that it has its reader is
    // checked by a test: with the sanitizers, a function's address is no constant)
    if (f.lecteur == ELecteur::kConteneur && f.recent == ERecent::kNon) return false;
    // movies are listed with the recent formats only
    if (f.lecteur == ELecteur::kFilm && f.recent != ERecent::kListe) return false;
    if ((f.lecteur == ELecteur::kAPP1) != (f.structure == Structure::kJPEG)) return false;
  }
  return true;
}
static_assert(CatalogueCoherent());

}  // namespace

const TFormat* FormatDe(std::string_view nom) {
  const std::string_view extension = Extension(nom);
  for (const TExtension& e : kExtensions) {
    if (EstExtension(extension, e.extension)) return &kFormats[e.format];
  }
  return nullptr;
}

std::string ExtensionMajuscule(std::string_view nom) {
  std::string extension(Extension(nom));
  std::transform(extension.begin(), extension.end(), extension.begin(), Majuscule);
  return extension;
}

bool EstFichierJPEG(std::string_view nom) {
  const TFormat* format = FormatDe(nom);
  return format != nullptr && format->lecteur == ELecteur::kAPP1;
}

bool EstCRW(std::string_view nom) {
  const TFormat* format = FormatDe(nom);
  return format != nullptr && format->lecteur == ELecteur::kCIFF;
}

bool EstTypeImage(std::string_view nom) { return EstTypeImage(nom, false); }

bool EstTypeImage(std::string_view nom, bool formatsRecents) {
  const TFormat* format = FormatDe(nom);
  return format != nullptr && (formatsRecents || format->recent != ERecent::kListe);
}

Structure StructureDe(std::string_view nom) {
  const TFormat* format = FormatDe(nom);
  return format != nullptr ? format->structure : Structure::kAucune;
}
