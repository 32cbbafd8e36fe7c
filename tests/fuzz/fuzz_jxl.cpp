// Any bytes as a JPEG XL file read with the recent formats: the EXIF items and the XMP packet.
#include "LectureConteneur.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  LireConteneur("x.jxl", LireJXL, donnees, taille);
  return 0;
}
