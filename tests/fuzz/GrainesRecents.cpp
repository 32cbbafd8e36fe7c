// Seeds of the recent formats: each container with TIFF data and an XMP packet, a
// TIFF-structured raw, and XMP packets alone.

#include <string>

#include "Conteneurs.h"
#include "Films.h"
#include "Graines.h"
#include "Iptc.h"
#include "TextesPng.h"
#include "Tiff.h"

namespace {

using namespace tiff;

// Both byte orders carry the same values, so the two variants of a seed should read alike.
Octets TiffExemple(bool motorola) {
  Tiff t(motorola);
  t.Ascii(kTagModel, "Canon EOS M50").Court(kTagOrientation, 6);
  t.SousIFDExif().Rationnel(kTagExposureTime, 1, 250).Ascii(kTagDateTimeOriginal, "2018:02:21 12:08:56");
  return t.Construire();
}

// The note stays little-endian whatever the order of the file that receives it, so the cr3-mm seed
// mixes both orders.
Octets NoteCanon() {
  Tiff note(kIntel);
  Octets reglages;
  // The count given to Charge must match what the loop writes: 17 shorts, all zero but the last,
  // at index 16, which is 15.
  for (int i = 0; i < 17; ++i) reglages.U16LE(i == 16 ? 15 : 0);
  note.Charge(0x0001, kShort, 17, reglages);
  note.Charge(0x0004, kShort, 3, Octets().U16LE(0).U16LE(32).U16LE(384));
  return note.Construire();
}

// Covers the several shapes a property can take: the city is an element, the headline an
// attribute, the keywords a bag of two. In the description the x-default text comes second, so
// taking the first entry gives "fr" and not the default.
const std::string kXmp = PaquetXmp(
    "<photoshop:City>Paris</photoshop:City><dc:subject><rdf:Bag><rdf:li>a</rdf:li><rdf:li>b</rdf:li></rdf:Bag></"
    "dc:subject>"
    "<dc:description><rdf:Alt><rdf:li xml:lang=\"fr\">fr</rdf:li><rdf:li "
    "xml:lang=\"x-default\">défaut</rdf:li></rdf:Alt>"
    "</dc:description><photoshop:DateCreated>2003-12-25T10:00:00</photoshop:DateCreated>",
    "photoshop:Headline=\"Titre\"");

// The EXIF tags as XMP properties, as editors write them for a file without EXIF data.
const std::string kXmpEXIF = PaquetXmp(
    "<tiff:Model>m</tiff:Model><exif:DateTimeOriginal>2004-06-21T17:21:09Z</exif:DateTimeOriginal>"
    "<exif:ISOSpeedRatings><rdf:Seq><rdf:li>200</rdf:li></rdf:Seq></exif:ISOSpeedRatings>"
    "<exif:Flash rdf:parseType=\"Resource\"><exif:Fired>True</exif:Fired></exif:Flash>"
    "<exif:UserComment><rdf:Alt><rdf:li xml:lang=\"x-default\">c</rdf:li></rdf:Alt></exif:UserComment>",
    "xmlns:exif=\"http://ns.adobe.com/exif/1.0/\" xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\" "
    "exif:FNumber=\"28/10\" exif:ExposureTime=\"1/250\" exif:WhiteBalance=\"1\" exif:LightSource=\"2\"");

}  // namespace

void EcrireGrainesRecents(const std::filesystem::path& dossier) {
  const Octets xmp = Octets().Texte(kXmp);
  // Each container is written once per byte order. The suffix keeps the names apart; without it
  // the second pass would overwrite the files of the first.
  for (const bool motorola : {kIntel, kMotorola}) {
    const std::string ordre = motorola ? "-mm" : "-ii";
    const Octets tiff = TiffExemple(motorola);
    EcrireGraineFormat(dossier, "heic" + ordre + ".heic", Heif(ItemExifHeif(tiff), xmp));
    EcrireGraineFormat(dossier, "idat" + ordre + ".avif", Heif(ItemExifHeif(tiff), xmp, true, "avif"));
    // The second block is a TIFF without any entry: a valid header leading to an empty directory.
    EcrireGraineFormat(dossier, "cr3" + ordre + ".cr3", Cr3(tiff, Tiff(motorola).Construire(), NoteCanon()));
    // Chunk names are four bytes long, so the space that ends "XMP " is part of the name.
    EcrireGraineFormat(dossier, "webp" + ordre + ".webp", WebP({ChunkVP8X(), Chunk("EXIF", tiff), Chunk("XMP ", xmp)}));
    // The EXIF and XMP chunks come after the image data, so a reader that stops at IDAT misses
    // them.
    EcrireGraineFormat(dossier, "png" + ordre + ".png",
                       Png({ChunkPng("IDAT", Octets().Zeros(16)), ChunkPng("eXIf", tiff), ITXtXmp(kXmp)}));
    // The two zero bytes are added as a counted string, because a literal holding them would be
    // cut at the first zero when turned into a std::string. The prefix is six bytes long, then the
    // TIFF data starts.
    const std::string exif = "Exif" + std::string(2, '\0') + std::string(Vue(tiff));
    // 0x0404 is the Photoshop resource number under which IPTC datasets are kept.
    const Octets iptc =
        Ressource8BIM(0x0404, DataSetsIptc().DataSet(kIptcVille, "Lyon").DataSet(kIptcTitre, "T").octets());
    // All three kinds of metadata are compressed here, so reading them goes through inflation
    // before any parsing.
    EcrireGraineFormat(dossier, "profils" + ordre + ".png",
                       Png({ChunkZTXt("Raw profile type exif", ProfilBrut("exif", exif)),
                            ChunkZTXt("Raw profile type iptc", ProfilBrut("iptc", Vue(iptc))), ITXtXmpCompresse(kXmp),
                            ChunkPng("IDAT", Octets().Zeros(16))}));
    // The same EXIF bytes as in the previous seed, but under the APP1 profile name and in an
    // uncompressed text chunk.
    EcrireGraineFormat(
        dossier, "texte" + ordre + ".png",
        Png({ChunkTEXt("Raw profile type APP1", ProfilBrut("APP1", exif)), ChunkPng("IDAT", Octets().Zeros(16))}));
    EcrireGraineFormat(dossier, "jxl" + ordre + ".jxl", Jxl({Boite("Exif", ContenuExifJxl(tiff)), Boite("xml ", xmp)}));
    // The same two boxes as in the previous seed, each wrapped in a Brotli-compressed box that
    // names the type it stands for.
    EcrireGraineFormat(dossier, "brob" + ordre + ".jxl",
                       Jxl({BoiteBrob("Exif", ContenuExifJxl(tiff)), BoiteBrob("xml ", xmp)}));
    // The bare TIFF data is the whole file; only the extension makes it a raw.
    EcrireGraineFormat(dossier, "dng" + ordre + ".dng", tiff);
  }
  // The film time 3206613834 is above 2147483647, so it has to be read as unsigned. The creation
  // date among the keys carries its own offset from UTC.
  EcrireGraineFormat(
      dossier, "cles.mov",
      film::Film({film::Moov(
          {film::Mvhd(0, 3206613834),
           film::MetaCles({{"com.apple.quicktime.model", film::DataTexte("iPhone")},
                           {"com.apple.quicktime.creationdate", film::DataTexte("2021-05-01T12:34:56+0200")}})})}));
  // The key list is empty, which leaves the model to the udta box. In "\xA9mod" the escape ends
  // before m, which is no hexadecimal digit, so the type is four bytes long.
  EcrireGraineFormat(dossier, "udta.mp4",
                     film::Film({film::Moov({film::Mvhd(1, 3206613834), film::MetaCles({}, true),
                                             Boite("udta", Suite({film::TexteUdta("\xA9mod", "Optio"),
                                                                  film::BlocPentax(384, 40, 2, 189, 50)}))}),
                                 Boite("mdat", Octets().Zeros(16))},
                                "mp42"));
  EcrireGraine(dossier / "fuzz_xmp", "iptc-core.xmp", xmp);
  EcrireGraine(dossier / "fuzz_xmp", "exif.xmp", Octets().Texte(kXmpEXIF));
  const Octets xmpEXIF = Octets().Texte(kXmpEXIF);
  // The length 29 counts the 28 characters of the identifier and its closing zero, which a
  // string_view built from the pointer alone would leave out. No EXIF segment is present, so the
  // packet is the only source of these tags.
  EcrireGraineFormat(
      dossier, "xmp-exif.jpg",
      Jpeg(
          {SegmentJpeg(0xE1, Octets().Texte(std::string_view("http://ns.adobe.com/xap/1.0/\0", 29)).Texte(kXmpEXIF))}));
  EcrireGraineFormat(dossier, "xmp-exif.webp", WebP({ChunkVP8X(), Chunk("XMP ", xmpEXIF)}));
  // A document type with an entity comes before the packet, so the XML reader meets a declaration
  // ahead of the root element.
  EcrireGraine(dossier / "fuzz_xmp", "doctype.xmp", Octets().Texte("<!DOCTYPE x [<!ENTITY e \"v\">]>" + kXmp));
  // Gives eight files: units of 2 and 4 bytes, in both byte orders, without and then with a byte
  // order mark. For a unit of 4 in big-endian order the name is "utf32be", as 8 * 4 = 32.
  for (const std::size_t unite : {2, 4}) {
    for (const bool grosBoutiste : {true, false}) {
      const std::string nom = "utf" + std::to_string(8 * unite) + (grosBoutiste ? "be" : "le");
      EcrireGraine(dossier / "fuzz_xmp", nom + ".xmp", Octets().Texte(EnUnicode(kXmp, unite, grosBoutiste)));
      EcrireGraine(dossier / "fuzz_xmp", nom + "-bom.xmp", Octets().Texte(EnUnicode(kXmp, unite, grosBoutiste, true)));
    }
  }
}
