// Any bytes as an XMP packet.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "metadata/LireXMP.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  TEnrImage enr;
  LireXMP(std::string_view(reinterpret_cast<const char*>(donnees), taille), enr);
  return 0;
}
