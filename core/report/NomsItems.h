#pragma once
// The names that choose items in a command: each item's label, written with its case,
// accents and punctuation as one likes, and a short English alias; "exif" and "iptc" for
// the two groups.

#include <array>
#include <bitset>
#include <string>
#include <string_view>

#include "metadata/EnrImage.h"

// Aliases by item index.
inline constexpr auto AliasItems = [] {
  std::array<std::string_view, kNbItems> alias{};
  for (int i = 0; i < kNbItems; ++i) alias[static_cast<std::size_t>(i)] = DescriptionItem(i).alias;
  return alias;
}();

inline constexpr std::string_view kGroupeEXIF = "exif";
inline constexpr std::string_view kGroupeIPTC = "iptc";

// A name as it is compared: ASCII letters lower-cased, the accented Latin letters without
// their accent, and each run of other characters (blanks, punctuation, any byte that is no
// letter) one "-", none at either end. "Focale (35 mm)" gives "focale-35-mm".
std::string NomReduit(std::string_view nom);

// The items that a list of names separated by commas chooses, added to items. False at the
// first name that is no label, alias or group, which inconnu then holds as written (an empty
// name included).
bool ItemsNommes(std::string_view noms, std::bitset<kNbItems>& items, std::string& inconnu);
