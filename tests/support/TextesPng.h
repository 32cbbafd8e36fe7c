#pragma once
// PNG text chunks built in tests: tEXt, zTXt and iTXt, and the "raw profiles" in which image
// editors keep EXIF and IPTC data (hexadecimal after a name line and a length line).

#include <zlib.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "Conteneurs.h"
#include "Octets.h"

// zlib-compressed bytes.
inline Octets Zlib(std::string_view texte) {
  std::vector<Bytef> sortie(compressBound(static_cast<uLong>(texte.size())));
  uLongf taille = static_cast<uLongf>(sortie.size());
  compress2(sortie.data(), &taille, reinterpret_cast<const Bytef*>(texte.data()), static_cast<uLong>(texte.size()),
            Z_BEST_COMPRESSION);
  Octets o;
  for (uLongf i = 0; i < taille; ++i) o.U8(sortie[i]);
  return o;
}

// A raw profile's text: "\n", the name, "\n", the length on 8 columns, "\n", then the bytes
// in hexadecimal, 36 to a line.
inline std::string ProfilBrut(std::string_view nom, std::string_view octets, std::size_t longueur) {
  char tete[32];
  std::snprintf(tete, sizeof tete, "%8zu", longueur);
  std::string texte = "\n" + std::string(nom) + "\n" + tete + "\n";
  for (std::size_t i = 0; i < octets.size(); ++i) {
    char hexa[3];
    std::snprintf(hexa, sizeof hexa, "%02x", static_cast<unsigned char>(octets[i]));
    texte += hexa;
    if (i % 36 == 35) texte += '\n';
  }
  return texte + "\n";
}
inline std::string ProfilBrut(std::string_view nom, std::string_view octets) {
  return ProfilBrut(nom, octets, octets.size());
}

inline Octets ChunkTEXt(std::string_view motCle, std::string_view texte) {
  return ChunkPng("tEXt", Octets().Texte(motCle).U8(0).Texte(texte));
}
inline Octets ChunkZTXt(std::string_view motCle, std::string_view texte) {
  return ChunkPng("zTXt", Octets().Texte(motCle).U8(0).U8(0).Ajouter(Zlib(texte)));
}
// The XMP packet in a compressed iTXt chunk.
inline Octets ITXtXmpCompresse(std::string_view xmp) {
  return ChunkPng("iTXt", Octets().Texte("XML:com.adobe.xmp").U8(0).U8(1).U8(0).U8(0).U8(0).Ajouter(Zlib(xmp)));
}
