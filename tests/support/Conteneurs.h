#pragma once
// The recent containers built in tests and fuzz seeds: ISO base media boxes (HEIF items,
// the Canon CR3 box), RIFF WebP chunks, PNG chunks, the JPEG XL container with Brotli boxes,
// and XMP packets.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <brotli/encode.h>

#include "Octets.h"

// A box: 32-bit big-endian size counting the head, the type, the content.
inline Octets Boite(std::string_view type, const Octets& contenu) {
  return Octets().U32BE(static_cast<std::uint32_t>(contenu.size() + 8)).Texte(type).Ajouter(contenu);
}

// A full box: version and flags before the content.
inline Octets BoitePleine(std::string_view type, std::uint8_t version, const Octets& contenu) {
  return Boite(type, Octets().U8(version).U8(0).U8(0).U8(0).Ajouter(contenu));
}

inline Octets Suite(std::initializer_list<Octets> parties) {
  Octets o;
  for (const Octets& p : parties) o.Ajouter(p);
  return o;
}

// The Exif item of a HEIF file: the offset of the TIFF header after the field, the JPEG
// segment's "Exif\0\0" as writers put it, then the TIFF data.
inline Octets ItemExifHeif(const Octets& tiff) {
  return Octets().U32BE(6).Texte(std::string_view("Exif\0\0", 6)).Ajouter(tiff);
}

// A HEIF file whose Exif item (id 1) and XMP item (id 2, when given) lie in idat (version 1
// iloc, construction method 1) or after the meta box in the file (version 0 iloc, offsets
// from the file's start).
inline Octets Heif(const Octets& itemExif, const Octets& itemXmp = {}, bool dansIdat = false,
                   std::string_view marque = "heic") {
  const bool avecXmp = itemXmp.size() > 0;
  Octets infe1 = BoitePleine("infe", 2, Octets().U16BE(1).U16BE(0).Texte("Exif").Texte("Exif").U8(0));
  Octets infe2 = BoitePleine(
      "infe", 2, Octets().U16BE(2).U16BE(0).Texte("mime").Texte("XMP").U8(0).Texte("application/rdf+xml").U8(0));
  Octets iinf =
      BoitePleine("iinf", 0, Octets().U16BE(avecXmp ? 2 : 1).Ajouter(infe1).Ajouter(avecXmp ? infe2 : Octets()));
  const Octets ftyp = Boite("ftyp", Octets().Texte(marque).U32BE(0).Texte("mif1").Texte(marque));
  // the iloc's size does not depend on the offsets: built once to know where the data go
  auto iloc = [&](std::uint32_t origine) {
    Octets c;
    c.U8(0x44).U8(0x00).U16BE(avecXmp ? 2 : 1);
    auto item = [&](std::uint16_t id, std::uint32_t offset, std::uint32_t longueur) {
      c.U16BE(id);
      if (dansIdat) c.U16BE(1);
      c.U16BE(0).U16BE(1).U32BE(offset).U32BE(longueur);
    };
    item(1, origine, static_cast<std::uint32_t>(itemExif.size()));
    if (avecXmp)
      item(2, origine + static_cast<std::uint32_t>(itemExif.size()), static_cast<std::uint32_t>(itemXmp.size()));
    return BoitePleine("iloc", dansIdat ? 1 : 0, c);
  };
  const Octets donnees = Suite({itemExif, itemXmp});
  const Octets hdlr = BoitePleine("hdlr", 0, Octets().U32BE(0).Texte("pict").Zeros(12).U8(0));
  auto meta = [&](std::uint32_t origine) {
    Octets contenu = Suite({hdlr, iinf, iloc(origine)});
    if (dansIdat) contenu.Ajouter(Boite("idat", donnees));
    return BoitePleine("meta", 0, contenu);
  };
  if (dansIdat) return Suite({ftyp, meta(0)});
  const std::uint32_t origine = static_cast<std::uint32_t>(ftyp.size() + meta(0).size() + 8);
  return Suite({ftyp, meta(origine), Boite("mdat", donnees)});
}

// A CR3 file: the Canon uuid box in moov, with the main directory (CMT1), the Exif directory
// (CMT2) and the maker note (CMT3) as TIFF data each.
inline Octets Cr3(const Octets& cmt1, const Octets& cmt2, const Octets& cmt3 = {}) {
  const Octets uuidCanon{0x85, 0xc0, 0xb6, 0x87, 0x82, 0x0f, 0x11, 0xe0,
                         0x81, 0x11, 0xf4, 0xce, 0x46, 0x2b, 0x6a, 0x48};
  Octets canon = Suite({uuidCanon, Boite("CNCV", Octets().Texte("CanonCR3_001/01.09.00/00.00.00")), Boite("CMT1", cmt1),
                        Boite("CMT2", cmt2)});
  if (cmt3.size() > 0) canon.Ajouter(Boite("CMT3", cmt3));
  return Suite({Boite("ftyp", Octets().Texte("crx ").U32BE(1).Texte("crx ").Texte("isom")),
                Boite("moov", Suite({Boite("uuid", canon), Boite("mvhd", Octets().Zeros(100))}))});
}

// A RIFF WebP file with the given chunks; odd chunks take their padding byte.
inline Octets Chunk(std::string_view type, const Octets& contenu) {
  Octets c = Octets().Texte(type).U32LE(static_cast<std::uint32_t>(contenu.size())).Ajouter(contenu);
  if (contenu.size() % 2 != 0) c.U8(0);
  return c;
}
inline Octets WebP(std::initializer_list<Octets> chunks) {
  Octets contenu = Octets().Texte("WEBP");
  for (const Octets& c : chunks) contenu.Ajouter(c);
  return Octets().Texte("RIFF").U32LE(static_cast<std::uint32_t>(contenu.size())).Ajouter(contenu);
}
inline Octets ChunkVP8X() { return Chunk("VP8X", Octets().U8(0x0C).Zeros(3).Zeros(6)); }

// PNG chunks: big-endian length, type, data, CRC (left zero: the reader does not check it).
inline Octets ChunkPng(std::string_view type, const Octets& contenu) {
  return Octets().U32BE(static_cast<std::uint32_t>(contenu.size())).Texte(type).Ajouter(contenu).U32BE(0);
}
inline Octets Png(std::initializer_list<Octets> chunks) {
  Octets p{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  p.Ajouter(ChunkPng("IHDR", Octets().U32BE(1).U32BE(1).U8(8).U8(2).U8(0).U8(0).U8(0)));
  for (const Octets& c : chunks) p.Ajouter(c);
  return p.Ajouter(ChunkPng("IEND", Octets()));
}
inline Octets ITXtXmp(std::string_view xmp) {
  return ChunkPng("iTXt", Octets().Texte("XML:com.adobe.xmp").U8(0).U8(0).U8(0).U8(0).U8(0).Texte(xmp));
}

// Brotli-compressed bytes.
inline Octets Brotli(std::string_view texte) {
  std::vector<std::uint8_t> sortie(BrotliEncoderMaxCompressedSize(texte.size()) + 16);
  std::size_t taille = sortie.size();
  BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, texte.size(),
                        reinterpret_cast<const std::uint8_t*>(texte.data()), &taille, sortie.data());
  Octets o;
  for (std::size_t i = 0; i < taille; ++i) o.U8(sortie[i]);
  return o;
}
inline std::string_view Vue(const Octets& o) {
  return std::string_view(reinterpret_cast<const char*>(o.data()), o.size());
}

// The JPEG XL container: its signature box, ftyp, then the given boxes.
inline Octets Jxl(std::initializer_list<Octets> boites) {
  Octets j{0, 0, 0, 0x0C, 'J', 'X', 'L', ' ', 0x0D, 0x0A, 0x87, 0x0A};
  j.Ajouter(Boite("ftyp", Octets().Texte("jxl ").U32BE(0).Texte("jxl ")));
  for (const Octets& b : boites) j.Ajouter(b);
  return j.Ajouter(Boite("jxlc", Octets{0xFF, 0x0A, 0, 0}));
}
// An Exif box's content: a TIFF header offset of 0, then the TIFF data.
inline Octets ContenuExifJxl(const Octets& tiff) { return Octets().U32BE(0).Ajouter(tiff); }
inline Octets BoiteBrob(std::string_view type, const Octets& contenu) {
  return Boite("brob", Octets().Texte(type).Ajouter(Brotli(Vue(contenu))));
}

// A UTF-8 text in UTF-16 (unite 2) or UTF-32 (unite 4), in the byte order given, after a
// byte-order mark when asked.
inline std::string EnUnicode(std::string_view utf8, std::size_t unite, bool grosBoutiste, bool bom = false) {
  std::string sortie;
  const auto ecrire = [&](std::uint32_t u) {
    for (std::size_t i = 0; i < unite; ++i) {
      const std::size_t decalage = 8 * (grosBoutiste ? unite - 1 - i : i);
      sortie.push_back(static_cast<char>(u >> decalage & 0xFF));
    }
  };
  const auto point = [&](char32_t c) {
    if (unite == 2 && c > 0xFFFF) {
      ecrire(0xD800 + ((c - 0x10000) >> 10));
      ecrire(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      ecrire(c);
    }
  };
  if (bom) point(0xFEFF);
  for (std::size_t i = 0; i < utf8.size();) {
    const auto o = static_cast<unsigned char>(utf8[i]);
    const std::size_t n = o < 0x80 ? 1 : o < 0xE0 ? 2 : o < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? o : o & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    point(c);
    i += n;
  }
  return sortie;
}

// An XMP packet with the given properties inside one rdf:Description, and attributes on it.
inline std::string PaquetXmp(std::string_view proprietes, std::string_view attributs = {}) {
  std::string p =
      "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
      "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
      "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
      "xmlns:photoshop=\"http://ns.adobe.com/photoshop/1.0/\" ";
  p += attributs;
  p += ">";
  p += proprietes;
  p += "</rdf:Description></rdf:RDF></x:xmpmeta>\n<?xpacket end=\"w\"?>";
  return p;
}
