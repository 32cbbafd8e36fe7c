// Writes the images that the package test reports on: JPEG files built byte by byte, whose
// EXIF names the camera. Usage: kolvo_images_paquet FOLDER
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "Octets.h"

namespace {

Octets JpegAppareil(std::string_view modele) {
  const std::uint32_t debutTexte = 8 + 2 + 12 + 4;
  Octets tiff;
  tiff.Texte("II").U16LE(42).U32LE(8).U16LE(1);
  tiff.U16LE(0x0110).U16LE(2).U32LE(static_cast<std::uint32_t>(modele.size() + 1)).U32LE(debutTexte);
  tiff.U32LE(0).Texte(modele).U8(0);
  Octets exif;
  exif.Texte(std::string_view("Exif\0\0", 6)).Ajouter(tiff);
  Octets jpeg = Jpeg({SegmentJpeg(0xE1, exif)});
  jpeg.U8(0xFF).U8(0xD9);
  return jpeg;
}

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
  const bool ok = Ecrire(dossier + "a.jpg", JpegAppareil("Appareil A")) &&
                  Ecrire(dossier + "b.jpg", JpegAppareil("Appareil \"B\"")) &&
                  Ecrire(dossier + "notes.txt", Octets().Texte("pas une image"));
  return ok ? 0 : 1;
}
