// Any bytes given to the CRW reader as a whole file.
#include <cstddef>
#include <cstdint>

#include "metadata/LireCRW.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  SourceMemoire source({donnees, taille});
  TEnrImage enr;
  LireCRW(source, enr, ReglagesFrancais());
  return 0;
}
