// Any bytes as an XMP packet, read for its IPTC items and for its EXIF tags.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "metadata/LireXMP.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  TEnrImage enr;
  const std::string_view paquet(reinterpret_cast<const char*>(donnees), taille);
  LireXMP(paquet, enr);
  LireEXIFDuXMP(paquet, enr, ReglagesFrancais());
  return 0;
}
