// Any bytes given to the IPTC reader as a whole file.
#include <cstddef>
#include <cstdint>

#include "metadata/LireIPTC.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  SourceMemoire source({donnees, taille});
  TEnrImage enr;
  LireIPTC(source, enr);
  return 0;
}
