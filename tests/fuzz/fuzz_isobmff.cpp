// Any bytes as an ISO base media file (HEIF, AVIF, CR3) read with the recent formats: the EXIF
// items and the XMP packet.
#include "LectureConteneur.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  LireConteneur("x.heic", LireISOBMFF, donnees, taille);
  return 0;
}
