// Any bytes as a file of each format of the catalogue, read as the program reads a file with
// the recent formats: its EXIF items, its IPTC items, then those of its other sources. The
// first byte picks the format, the others are the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "metadata/Formats.h"
#include "report/LecteurMetadonnees.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  if (taille == 0) return 0;
  const TFormat& format = kFormats[donnees[0] % kFormats.size()];
  const std::string nom = "x" + std::string(format.extensions[0]);
  SourceMemoire source({donnees + 1, taille - 1});
  TEnrImage enr;
  // nothing is looked for beside the file: the bytes lie in no folder
  LireMetadonnees(nom, source, enr, ReglagesFrancais(), TOptionsLecture{.formatsRecents = true});
  return 0;
}
