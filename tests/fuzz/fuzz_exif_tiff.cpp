// The EXIF reader on any bytes taken as TIFF data from their first byte, as for a raw file.

#include <cstddef>
#include <cstdint>

#include "metadata/LireEXIF.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  SourceMemoire source({donnees, taille});
  TEnrImage enr;
  LireEXIF(source, 0, enr, ReglagesFrancais());
  return 0;
}
