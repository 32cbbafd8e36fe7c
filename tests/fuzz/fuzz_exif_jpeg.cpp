// The EXIF reader on any bytes taken as a JPEG file whose APP1 segment is searched.

#include <cstddef>
#include <cstdint>

#include "metadata/LireEXIF.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  SourceMemoire source({donnees, taille});
  TEnrImage enr;
  LireEXIF(source, kChercherAPP1, enr, ReglagesFrancais());
  return 0;
}
