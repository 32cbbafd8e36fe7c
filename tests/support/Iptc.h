#pragma once
// IPTC datasets and the APP13 segment that carries them, built in tests.

#include <cstdint>
#include <string_view>

#include "Octets.h"

inline constexpr std::uint8_t kIptcNomObjet = 5;
inline constexpr std::uint8_t kIptcCategorie = 15;
inline constexpr std::uint8_t kIptcCategorieSuppl = 20;
inline constexpr std::uint8_t kIptcMotsCles = 25;
inline constexpr std::uint8_t kIptcDateCreation = 55;
inline constexpr std::uint8_t kIptcVille = 90;
inline constexpr std::uint8_t kIptcEtat = 95;
inline constexpr std::uint8_t kIptcPays = 101;
inline constexpr std::uint8_t kIptcTitre = 105;
inline constexpr std::uint8_t kIptcCredit = 110;
inline constexpr std::uint8_t kIptcSource = 115;
inline constexpr std::uint8_t kIptcCopyright = 116;
inline constexpr std::uint8_t kIptcLegende = 120;
inline constexpr std::uint8_t kIptcAuteur = 122;

// Datasets one after another: tag 0x1C, record, dataset, 16-bit big-endian length, data.
class DataSetsIptc {
public:
  // A dataset of record 2, the application record.
  DataSetsIptc& DataSet(std::uint8_t dataset, std::string_view donnees) { return DataSet(2, dataset, donnees); }
  DataSetsIptc& DataSet(std::uint8_t enregistrement, std::uint8_t dataset, std::string_view donnees) {
    return DataSet(enregistrement, dataset, static_cast<std::uint16_t>(donnees.size()), donnees);
  }
  // A dataset whose length field says what is given, whatever follows.
  DataSetsIptc& DataSet(std::uint8_t enregistrement, std::uint8_t dataset, std::uint16_t longueur,
                        std::string_view donnees) {
    FOctets.U8(0x1C).U8(enregistrement).U8(dataset).U16BE(longueur).Texte(donnees);
    return *this;
  }
  // The record version that opens record 2 in real files.
  DataSetsIptc& Version() { return DataSet(2, 0, std::string_view("\x00\x04", 2)); }

  const Octets& octets() const { return FOctets; }

private:
  Octets FOctets;
};

// An image resource block of the segment: "8BIM", its id, an empty name, its size, its data
// padded to an even size.
inline Octets Ressource8BIM(std::uint16_t id, const Octets& donnees) {
  Octets r;
  r.Texte("8BIM").U16BE(id).U16BE(0).U32BE(static_cast<std::uint32_t>(donnees.size())).Ajouter(donnees);
  if (donnees.size() % 2 != 0) r.U8(0);
  return r;
}

// The APP13 payload as image editors write it: the signature, then the IPTC resource.
inline Octets ChargeApp13(const DataSetsIptc& datasets) {
  return Octets().Texte("Photoshop 3.0").U8(0).Ajouter(Ressource8BIM(0x0404, datasets.octets()));
}

// A JPEG file with a JFIF segment and an APP13 segment holding the datasets.
inline Octets JpegIptc(const DataSetsIptc& datasets) {
  return Jpeg({SegmentJpeg(0xE0, Octets().Texte("JFIF").U8(0).Zeros(9)), SegmentJpeg(0xED, ChargeApp13(datasets)),
               Octets{0xFF, 0xD9}});
}
