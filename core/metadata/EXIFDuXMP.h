#pragma once
// The EXIF items that a file without EXIF data carries as XMP properties (`exif:`, `tiff:`):
// their texts made into the values the EXIF reader takes, then written by its own rules.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "metadata/EnrImage.h"
#include "metadata/ReglagesRegionaux.h"

// The properties read, each the XMP form of one EXIF tag.
enum class EValeurXMP : std::uint8_t {
  kModele,
  kDate,
  kDiaphragme,
  kVitesse,
  kISO,
  kFlashDeclenche,
  kFocale,
  kFocale35,
  kOrientation,
  kModeExposition,
  kModeMesure,
  kBalanceBlancs,
  kSourceLumiere,
  kCommentaire,
  kNombre
};
inline constexpr std::size_t kNbValeursXMP = static_cast<std::size_t>(EValeurXMP::kNombre);

// The texts met in the packet, one per property; none for a property absent.
using ValeursEXIFDuXMP = std::array<std::optional<std::string>, kNbValeursXMP>;

// Writes into enr the items of the values that read as their tag's value: a rational "N/D"
// (or a whole number), a number, a date "YYYY-MM-DDThh:mm[:ss]" with any zone after it,
// "True"/"False" for the flash. A value that does not read leaves its item as it is.
void EcrireEXIFDuXMP(const ValeursEXIFDuXMP& valeurs, TEnrImage& enr, const TReglagesRegionaux& reglages);
