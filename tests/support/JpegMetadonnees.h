#pragma once
// A small JPEG built byte by byte for the tests that run the programs on a folder.

#include <cstdint>
#include <string_view>

#include "Octets.h"

// A JPEG whose EXIF names the camera and, when given, whose IPTC data hold a headline.
inline Octets JpegMetadonnees(std::string_view modele, std::string_view titre = {}) {
  const std::uint32_t debutTexte = 8 + 2 + 12 + 4;
  Octets tiff;
  tiff.Texte("II").U16LE(42).U32LE(8).U16LE(1);
  tiff.U16LE(0x0110).U16LE(2).U32LE(static_cast<std::uint32_t>(modele.size() + 1)).U32LE(debutTexte);
  tiff.U32LE(0).Texte(modele).U8(0);
  Octets exif;
  exif.Texte(std::string_view("Exif\0\0", 6)).Ajouter(tiff);
  Octets jpeg = Jpeg({SegmentJpeg(0xE1, exif)});
  if (!titre.empty()) {
    Octets iptc;
    iptc.Texte(std::string_view("Photoshop 3.0\0", 14)).Texte("8BIM").U16BE(0x0404).U16BE(0);
    iptc.U32BE(static_cast<std::uint32_t>(titre.size() + 5));
    iptc.U8(0x1C).U8(2).U8(105).U16BE(static_cast<std::uint16_t>(titre.size())).Texte(titre);
    jpeg.Ajouter(SegmentJpeg(0xED, iptc));
  }
  jpeg.U8(0xFF).U8(0xD9);
  return jpeg;
}
