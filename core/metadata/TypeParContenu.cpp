#include "metadata/TypeParContenu.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

struct TSignature {
  std::size_t position;
  std::string_view octets;
  std::string_view extension;
};

using namespace std::string_view_literals;

// The more particular signatures first: CRW, ORF and RW2 files start as TIFF files do; movies
// begin with the ftyp box of HEIF files, but for their brand, or, older ones, with another box.
constexpr std::array kSignatures = {
    TSignature{0, "\xFF\xD8\xFF"sv, ".jpg"},
    TSignature{0, "II\x1A\0\0\0HEAPCCDR"sv, ".crw"},
    TSignature{0, "FUJIFILMCCD-RAW"sv, ".raf"},
    TSignature{0, "\0MRM"sv, ".mrw"},
    TSignature{0, "IIRO"sv, ".orf"},
    TSignature{0, "IIRS"sv, ".orf"},
    TSignature{0, "MMOR"sv, ".orf"},
    TSignature{0, "IIU\0"sv, ".rw2"},
    TSignature{0, "II*\0"sv, ".tif"},
    TSignature{0, "MM\0*"sv, ".tif"},
    TSignature{0, "\x89PNG\r\n\x1A\n"sv, ".png"},
    TSignature{4, "ftypqt  "sv, ".mov"},
    TSignature{4, "ftypisom"sv, ".mp4"},
    TSignature{4, "ftypmp4"sv, ".mp4"},
    TSignature{4, "ftypM4V"sv, ".m4v"},
    TSignature{4, "ftyp3g"sv, ".3gp"},
    TSignature{4, "ftyp"sv, ".heic"},
    TSignature{4, "moov"sv, ".mov"},
    TSignature{4, "mdat"sv, ".mov"},
    TSignature{4, "wide"sv, ".mov"},
    TSignature{8, "WEBP"sv, ".webp"},
    TSignature{0, "\xFF\x0A"sv, ".jxl"},
    TSignature{0, "\0\0\0\x0CJXL \r\n\x87\n"sv, ".jxl"},
};

bool Commence(std::span<const std::uint8_t> debut, const TSignature& signature) {
  if (debut.size() < signature.position + signature.octets.size()) return false;
  return std::ranges::equal(debut.subspan(signature.position, signature.octets.size()), signature.octets,
                            [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
}

}  // namespace

std::string_view ExtensionDuContenu(std::span<const std::uint8_t> debut) {
  for (const TSignature& signature : kSignatures) {
    // a WebP file is a RIFF file first
    if (signature.extension == ".webp" && !Commence(debut, TSignature{0, "RIFF"sv, {}})) continue;
    if (Commence(debut, signature)) return signature.extension;
  }
  return {};
}
