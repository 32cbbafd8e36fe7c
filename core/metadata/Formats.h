#pragma once
// The catalogue of the image formats: how each is named, laid out and read, and whether it
// waits for the recent formats. The extension checks, the choice of the reader and the fuzz
// target of the formats all go by it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "metadata/Conteneurs.h"

// How a file of a type is laid out, as the readers of the recent formats see it: the TIFF
// ones hold an IPTC-NAA field and an XMP field, the JPEG ones an XMP segment, the containers
// their blocks. The types that the recent formats do not read so have none.
enum class Structure { kAucune, kJPEG, kTIFF, kISOBMFF, kRIFF, kPNG, kJXL };

// Where a format's EXIF data lie.
enum class ELecteur : std::uint8_t {
  kAPP1,                 // the APP1 segment of a JPEG file
  kCIFF,                 // the CIFF records, or the ".THM" companion's APP1 segment
  kEnTeteTIFF,           // TIFF data from the first byte
  kEnTeteTIFFPanasonic,  // the same, and the raw directory's ISO speed when the Exif data have none
  kMRW,                  // TIFF data at byte 48
  kRAF,                  // the APP1 segment of the JPEG image whose position the header gives
  kConteneur,            // the TIFF data that the container's reader finds
  kFilm,                 // no TIFF data: the items that a movie's moov box gives
};

// What a format waits for the recent formats to be chosen for: nothing, the reading of its
// EXIF data (the file is listed without them), or being listed at all.
enum class ERecent : std::uint8_t { kNon, kLecture, kListe };

using LecteurConteneur = MetadonneesConteneur (*)(SourceOctets&);

struct TFormat {
  std::string_view nom;  // as the documentation names it
  // upper-case, dot included; the unused places are empty
  std::array<std::string_view, 2> extensions;
  Structure structure;
  ELecteur lecteur;
  LecteurConteneur conteneur;  // the container's reader, or none
  ERecent recent;
};

// The order is the documentation's: the formats listed without the recent formats, then
// those that they add.
// clang-format off
inline constexpr auto kFormats = [] {
  using enum Structure;
  using enum ELecteur;
  using enum ERecent;
  return std::to_array<TFormat>({
  // name  extensions          structure  reader                container    recent formats
  {"JPEG", {".JPG", ".JPEG"},  kJPEG,     kAPP1,                nullptr,     kNon},
  {"CRW",  {".CRW"},           kAucune,   kCIFF,                nullptr,     kNon},
  {"CR2",  {".CR2"},           kTIFF,     kEnTeteTIFF,          nullptr,     kNon},
  {"NEF",  {".NEF"},           kTIFF,     kEnTeteTIFF,          nullptr,     kNon},
  {"MRW",  {".MRW"},           kAucune,   kMRW,                 nullptr,     kNon},
  {"ORF",  {".ORF"},           kTIFF,     kEnTeteTIFF,          nullptr,     kNon},
  {"PEF",  {".PEF"},           kTIFF,     kEnTeteTIFF,          nullptr,     kNon},
  {"RAF",  {".RAF"},           kAucune,   kRAF,                 nullptr,     kNon},
  {"TIF",  {".TIF"},           kTIFF,     kEnTeteTIFF,          nullptr,     kNon},
  {"PNG",  {".PNG"},           kPNG,      kConteneur,           LirePNG,     kLecture},
  {"TIFF", {".TIFF"},          kTIFF,     kEnTeteTIFF,          nullptr,     kListe},
  {"DNG",  {".DNG"},           kTIFF,     kEnTeteTIFF,          nullptr,     kListe},
  {"ARW",  {".ARW"},           kTIFF,     kEnTeteTIFF,          nullptr,     kListe},
  {"SR2",  {".SR2"},           kTIFF,     kEnTeteTIFF,          nullptr,     kListe},
  {"NRW",  {".NRW"},           kTIFF,     kEnTeteTIFF,          nullptr,     kListe},
  {"RW2",  {".RW2"},           kTIFF,     kEnTeteTIFFPanasonic, nullptr,     kListe},
  {"RWL",  {".RWL"},           kTIFF,     kEnTeteTIFFPanasonic, nullptr,     kListe},
  {"SRW",  {".SRW"},           kTIFF,     kEnTeteTIFF,          nullptr,     kListe},
  {"ERF",  {".ERF"},           kTIFF,     kEnTeteTIFF,          nullptr,     kListe},
  {"3FR",  {".3FR"},           kTIFF,     kEnTeteTIFF,          nullptr,     kListe},
  {"DCR",  {".DCR"},           kTIFF,     kEnTeteTIFF,          nullptr,     kListe},
  {"KDC",  {".KDC"},           kTIFF,     kEnTeteTIFF,          nullptr,     kListe},
  {"IIQ",  {".IIQ"},           kTIFF,     kEnTeteTIFF,          nullptr,     kListe},
  {"HEIC", {".HEIC"},          kISOBMFF,  kConteneur,           LireISOBMFF, kListe},
  {"HEIF", {".HEIF"},          kISOBMFF,  kConteneur,           LireISOBMFF, kListe},
  {"HIF",  {".HIF"},           kISOBMFF,  kConteneur,           LireISOBMFF, kListe},
  {"AVIF", {".AVIF"},          kISOBMFF,  kConteneur,           LireISOBMFF, kListe},
  {"CR3",  {".CR3"},           kISOBMFF,  kConteneur,           LireISOBMFF, kListe},
  {"WEBP", {".WEBP"},          kRIFF,     kConteneur,           LireRIFF,    kListe},
  {"JXL",  {".JXL"},           kJXL,      kConteneur,           LireJXL,     kListe},
  {"MOV",  {".MOV"},           kAucune,   kFilm,                nullptr,     kListe},
  {"MP4",  {".MP4"},           kAucune,   kFilm,                nullptr,     kListe},
  {"M4V",  {".M4V"},           kAucune,   kFilm,                nullptr,     kListe},
  {"3GP",  {".3GP"},           kAucune,   kFilm,                nullptr,     kListe},
  });
}();
// clang-format on

// The format of a name by its extension (from the last dot on, in any case); none when no
// format has it.
const TFormat* FormatDe(std::string_view nom);
