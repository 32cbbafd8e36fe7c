#pragma once
// Movies built in tests and fuzz seeds: QuickTime and MP4 boxes of the moov box (mvhd, the
// meta box's keys and ilst, udta's texts and Pentax block).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Conteneurs.h"
#include "Octets.h"

namespace film {

constexpr std::uint32_t kTypeUtf8 = 1;
constexpr std::uint32_t kTypeEntierSigne = 21;

// A movie: its ftyp box, then the given boxes (moov, mdat...).
inline Octets Film(std::initializer_list<Octets> boites, std::string_view marque = "qt  ") {
  Octets f = Boite("ftyp", Octets().Texte(marque).U32BE(0).Texte(marque));
  for (const Octets& b : boites) f.Ajouter(b);
  return f;
}

inline Octets Moov(std::initializer_list<Octets> boites) { return Boite("moov", Suite(boites)); }

// mvhd: version 0 with 32-bit times, version 1 with 64-bit ones, then the rest of the box.
inline Octets Mvhd(std::uint8_t version, std::uint64_t creation) {
  Octets c;
  if (version == 1) {
    c.U32BE(static_cast<std::uint32_t>(creation >> 32)).U32BE(static_cast<std::uint32_t>(creation));
    c.U32BE(0).U32BE(0);
  } else {
    c.U32BE(static_cast<std::uint32_t>(creation)).U32BE(0);
  }
  c.U32BE(600).U32BE(3000).Zeros(80);
  return BoitePleine("mvhd", version, c);
}

// A data box: its type, its locale, its value.
inline Octets Data(std::uint32_t type, const Octets& valeur) {
  return Boite("data", Octets().U32BE(type).U32BE(0).Ajouter(valeur));
}
inline Octets DataTexte(std::string_view texte) { return Data(kTypeUtf8, Octets().Texte(texte)); }

// QuickTime's meta box (no version): its handler, the keys in the order given (the first
// has place 1) and ilst, whose items are the data boxes given, each named by its key's place.
inline Octets MetaCles(const std::vector<std::pair<std::string, Octets>>& cles, bool boiteISO = false) {
  Octets keys = Octets().U32BE(0).U32BE(static_cast<std::uint32_t>(cles.size()));
  Octets ilst;
  std::uint32_t place = 1;
  for (const auto& [cle, data] : cles) {
    keys.U32BE(static_cast<std::uint32_t>(cle.size() + 8)).Texte("mdta").Texte(cle);
    ilst.Ajouter(Octets().U32BE(static_cast<std::uint32_t>(data.size() + 8)).U32BE(place++).Ajouter(data));
  }
  const Octets contenu = Suite({BoitePleine("hdlr", 0, Octets().U32BE(0).Texte("mdta").Zeros(12).U8(0)),
                                Boite("keys", keys), Boite("ilst", ilst)});
  return boiteISO ? BoitePleine("meta", 0, contenu) : Boite("meta", contenu);
}

// A text of the udta box: its length, its language, its bytes.
inline Octets TexteUdta(std::string_view type, std::string_view texte) {
  return Boite(type, Octets().U16BE(static_cast<std::uint16_t>(texte.size())).U16BE(0).Texte(texte));
}

// The block of settings that Pentax cameras write in udta, little-endian: exposure time as
// 10 / value, aperture and focal length as rationals, white balance code, ISO speed.
inline Octets BlocPentax(std::uint32_t vitesse, std::uint32_t diaphragme10, std::uint16_t balance,
                         std::uint32_t focale10, std::uint16_t iso) {
  Octets b = Octets().Texte(std::string_view("PENTAX DIGITAL CAMERA\0\0\0", 24)).Zeros(0x26 - 24);
  b.U32LE(vitesse).U32LE(diaphragme10).U32LE(10).Zeros(0x44 - 0x32);
  b.U16LE(balance).Zeros(2).U32LE(focale10).U32LE(10).Zeros(0xAF - 0x50);
  b.U16LE(iso);
  return Boite("TAGS", b);
}

}  // namespace film
