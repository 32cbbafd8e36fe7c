/*
 * Stores hand-built octets as seed files, in one subfolder per fuzz target under the folder named
 * on the command line. The writers that main runs in turn call back the two helpers here.
 */
#include "Graines.h"

#include <fstream>
#include <iostream>
#include <stdexcept>

#include "metadata/Extensions.h"

void EcrireGraine(const std::filesystem::path& dossier, const std::string& nom, const Octets& octets) {
  std::filesystem::create_directories(dossier);
  std::ofstream f(dossier / nom, std::ios::binary);
  f.write(reinterpret_cast<const char*>(octets.data()), static_cast<std::streamsize>(octets.size()));
}

void EcrireGraineFormat(const std::filesystem::path& dossier, const std::string& nom, const Octets& fichier) {
  const TFormat* format = FormatDe(nom);
  if (format == nullptr) throw std::invalid_argument("no format is named so: " + nom);
  Octets graine;
  // fuzz_formats takes its first byte modulo kFormats.size(), so this index, which must fit in one
  // byte, leads back to the same format. The subtraction holds only if FormatDe points into
  // kFormats.
  graine.U8(static_cast<std::uint8_t>(format - kFormats.data())).Ajouter(fichier);
  EcrireGraine(dossier / "fuzz_formats", nom, graine);
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kolvo_fuzz_graines FOLDER\n";
    return 2;
  }
  const std::filesystem::path dossier = argv[1];
  EcrireGrainesEXIF(dossier);
  EcrireGrainesCRW(dossier);
  EcrireGrainesIPTC(dossier);
  EcrireGrainesBalisage(dossier);
  EcrireGrainesRecents(dossier);
  return 0;
}
