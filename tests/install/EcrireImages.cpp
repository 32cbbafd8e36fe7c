// Writes the images that the package test reports on: JPEG files built byte by byte, whose
// EXIF names the camera. Usage: kolvo_images_paquet FOLDER
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "JpegMetadonnees.h"
#include "Octets.h"

namespace {

bool Ecrire(const std::string& chemin, const Octets& octets) {
  std::ofstream f(chemin, std::ios::binary);
  f.write(reinterpret_cast<const char*>(octets.data()), static_cast<std::streamsize>(octets.size()));
  return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: kolvo_images_paquet DOSSIER\n", stderr);
    return 2;
  }
  const std::string dossier = std::string(argv[1]) + "/";
  const bool ok = Ecrire(dossier + "a.jpg", JpegMetadonnees("Appareil A")) &&
                  Ecrire(dossier + "b.jpg", JpegMetadonnees("Appareil \"B\"")) &&
                  Ecrire(dossier + "notes.txt", Octets().Texte("pas une image"));
  return ok ? 0 : 1;
}
