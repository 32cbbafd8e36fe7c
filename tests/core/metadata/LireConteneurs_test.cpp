#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Conteneurs.h"
#include "MemoireAllouee.h"
#include "Tiff.h"
#include "metadata/LireImage.h"

namespace {

using namespace tiff;

constexpr TOptionsLecture kRecents{true};

// The EXIF items of a file given by its name and bytes, as a listing with or without the
// recent formats reads it.
TEnrImage Lire(const std::string& nom, const Octets& octets, TOptionsLecture options = kRecents) {
  SourceMemoire source({octets.data(), octets.size()});
  TEnrImage enr;
  LireImage(nom, source, enr, ReglagesFrancais(), options);
  return enr;
}

// The same TIFF data as a TIFF file: what every container must give.
TEnrImage LireTIFF(const Octets& tiff) { return Lire("x.tif", tiff, {}); }

void AttendreMemesItems(const TEnrImage& attendu, const TEnrImage& lu, const std::string& cas) {
  for (int i = kPremierEXIF; i <= kDernierEXIF; ++i) EXPECT_EQ(lu.Item(i), attendu.Item(i)) << cas << " item " << i;
  EXPECT_EQ(lu.bEXIF, attendu.bEXIF) << cas;
}

void AttendreEXIFVide(const TEnrImage& enr, const std::string& cas) {
  for (int i = kPremierEXIF; i <= kDernierEXIF; ++i)
    EXPECT_EQ(enr.Item(i), i == kOrientation ? "1" : "") << cas << " item " << i;
  EXPECT_FALSE(enr.bEXIF) << cas;
}

Octets TiffModele(bool motorola) {
  Tiff t(motorola);
  t.Ascii(kTagModel, "Canon EOS M50");
  return t.Construire();
}

// TIFF data with a value of every kind, in the main directory and the Exif one.
Octets TiffComplet(bool motorola) {
  Tiff t(motorola);
  t.Ascii(kTagModel, "Canon EOS R5").Court(kTagOrientation, 6);
  t.SousIFDExif()
      .Rationnel(kTagExposureTime, 1, 250)
      .Rationnel(kTagFNumber, 28, 10)
      .Rationnel(kTagFocalLength, 50, 1)
      .Ascii(kTagDateTimeOriginal, "2023:07:14 10:20:30")
      .Court(kTagISOSpeedRatings, 400)
      .Court(kTagWhiteBalance, 0)
      .Court(kTagLightSource, 1)
      .Court(kTagFlash, 16);
  return t.Construire();
}

struct CasConteneur {
  const char* cas;
  const char* nom;
  Octets (*construire)(const Octets& tiff);
};

const CasConteneur kConteneurs[] = {
    {"HEIC, données après meta", "a.heic", [](const Octets& t) { return Heif(ItemExifHeif(t)); }},
    {"HEIF dans idat", "a.HEIF", [](const Octets& t) { return Heif(ItemExifHeif(t), {}, true); }},
    {"AVIF", "a.avif", [](const Octets& t) { return Heif(ItemExifHeif(t), {}, false, "avif"); }},
    {"HIF sans préfixe Exif", "a.hif", [](const Octets& t) { return Heif(Octets().U32BE(0).Ajouter(t)); }},
    {"CR3", "a.CR3", [](const Octets& t) { return Cr3(t, Tiff(t.vecteur()[0] == 'M').Construire()); }},
    {"WebP", "a.webp",
     [](const Octets& t) {
       return WebP({ChunkVP8X(), Chunk("EXIF", t), Chunk("VP8 ", Octets().Zeros(10))});
     }},
    {"WebP, préfixe Exif", "a.WEBP",
     [](const Octets& t) { return WebP({Chunk("EXIF", Octets().Texte(std::string_view("Exif\0\0", 6)).Ajouter(t))}); }},
    {"PNG, eXIf après IDAT", "a.png",
     [](const Octets& t) {
       return Png({ChunkPng("IDAT", Octets().Zeros(20)), ChunkPng("eXIf", t)});
     }},
    {"PNG, eXIf avant IDAT", "a.PNG",
     [](const Octets& t) {
       return Png({ChunkPng("eXIf", t), ChunkPng("IDAT", Octets().Zeros(20))});
     }},
    {"JPEG XL, boîte Exif", "a.jxl", [](const Octets& t) { return Jxl({Boite("Exif", ContenuExifJxl(t))}); }},
    {"JPEG XL, boîte brob", "a.JXL", [](const Octets& t) { return Jxl({BoiteBrob("Exif", ContenuExifJxl(t))}); }},
};

}  // namespace

TEST(LireConteneurs, MemesItemsQueLesDonneesTIFF) {
  for (const bool motorola : {kIntel, kMotorola}) {
    const Octets tiff = TiffComplet(motorola);
    const TEnrImage attendu = LireTIFF(tiff);
    ASSERT_EQ(attendu.cAppareil, "Canon EOS R5");
    ASSERT_EQ(attendu.cBalanceBlancs, "Automatique Lumière du jour");
    for (const CasConteneur& c : kConteneurs) {
      const std::string cas = std::string(c.cas) + (motorola ? " MM" : " II");
      AttendreMemesItems(attendu, Lire(c.nom, c.construire(tiff)), cas);
    }
  }
}

TEST(LireConteneurs, SansLesFormatsRecents_RienDeNouveau) {
  const Octets tiff = TiffComplet(kIntel);
  for (const CasConteneur& c : kConteneurs) AttendreEXIFVide(Lire(c.nom, c.construire(tiff), {}), c.cas);
  AttendreEXIFVide(Lire("a.dng", tiff, {}), "DNG");
}

TEST(LireConteneurs, RawsStructuresTIFF) {
  const Octets tiff = TiffComplet(kMotorola);
  const TEnrImage attendu = LireTIFF(tiff);
  for (const char* nom :
       {"a.TIFF", "a.dng", "a.ARW", "a.sr2", "a.NRW", "a.RWL", "a.srw", "a.ERF", "a.3fr", "a.DCR", "a.kdc", "a.IIQ"}) {
    AttendreMemesItems(attendu, Lire(nom, tiff), nom);
  }
  // RW2 and RWL: their own magic number, 0x55, where TIFF has 42
  Octets rw2 = TiffComplet(kIntel);
  rw2[2] = 0x55;
  EXPECT_EQ(Lire("a.RW2", rw2).cAppareil, "Canon EOS R5");
  // their ISO speed, when the Exif data have none, in a field of their own directory
  for (const bool motorola : {kIntel, kMotorola}) {
    Tiff t(motorola);
    t.Ascii(kTagModel, "DMC-LX3").Court(0x0017, 80);
    EXPECT_EQ(Lire("a.rw2", t.Construire()).cISO, "80");
    EXPECT_EQ(Lire("a.RWL", t.Construire()).cISO, "80");
    EXPECT_EQ(Lire("a.dng", t.Construire()).cISO, "");
  }
  EXPECT_EQ(Lire("a.rw2", rw2).cISO, "400");
}

TEST(LireConteneurs, RW2_ItemsManquantsDuJpegEmbarque) {
  Tiff exifJpeg(kMotorola);
  exifJpeg.Ascii(kTagModel, "jpeg").Court(kTagOrientation, 6).SousIFDExif();
  exifJpeg.Court(kTagISOSpeedRatings, 200).Court(kTagWhiteBalance, 1).Court(kTagFocalLengthIn35mmFilm, 28);
  const Octets jpeg = Jpeg({SegmentExif(exifJpeg.Construire())});
  struct Cas {
    const char* cas;
    std::uint32_t tailleChamp;  // of the field that holds the JPEG
    const char* balance;
    const char* focale35;
  };
  const Cas cas[] = {
      {"JPEG entier", static_cast<std::uint32_t>(jpeg.size()), "Manuelle", "28"},
      // its Exif segment runs past the field: what lies beyond is other data of the raw
      {"JPEG coupé", static_cast<std::uint32_t>(jpeg.size() / 2), "", ""},
  };
  for (const Cas& c : cas) {
    for (const bool motorola : {kIntel, kMotorola}) {
      Tiff t(motorola);
      t.Ascii(kTagModel, "DMC-GH4").Court(0x0017, 80).Charge(0x002E, kUndefined, c.tailleChamp, jpeg);
      const TEnrImage enr = Lire("a.rw2", t.Construire());
      // the raw's own items stay
      EXPECT_EQ(enr.cAppareil, "DMC-GH4") << c.cas;
      EXPECT_EQ(enr.cISO, "80") << c.cas;
      EXPECT_EQ(enr.cOrientation, "1") << c.cas;
      EXPECT_EQ(enr.cBalanceBlancs, c.balance) << c.cas;
      EXPECT_EQ(enr.cFocale35, c.focale35) << c.cas;
      // only a Panasonic raw has such a field
      EXPECT_EQ(Lire("a.dng", t.Construire()).cFocale35, "") << c.cas;
    }
  }
}

TEST(LireConteneurs, CR3_ISODeLaNoteCanonQuandLExifNEnAPas) {
  struct Cas {
    const char* cas;
    std::vector<std::uint16_t> reglages;  // camera settings, up to the ISO code
    std::vector<std::uint16_t> prise;     // shot information
    const char* iso;
  };
  std::vector<std::uint16_t> reglagesISO(17, 0);
  auto avecCode = [&](std::uint16_t code) {
    std::vector<std::uint16_t> r = reglagesISO;
    r[16] = code;
    return r;
  };
  const Cas cas[] = {
      {"vitesse en clair", avecCode(0x4000 | 3200), {}, "3200"},
      {"vitesse codée", avecCode(17), {}, "100"},
      {"automatique: base et facteur", avecCode(15), {0, 0, 384}, "12800"},
      {"automatique, facteur 2", avecCode(15), {0, 32, 224}, "800"},
      {"rien d'utilisable", avecCode(15), {}, ""},
  };
  for (const bool motorola : {kIntel, kMotorola}) {
    for (const Cas& c : cas) {
      Tiff note(motorola);
      auto tableau = [&](const std::vector<std::uint16_t>& valeurs) {
        Octets o;
        for (std::uint16_t v : valeurs) o.U16(v, motorola);
        return o;
      };
      note.Charge(0x0001, kShort, static_cast<std::uint32_t>(c.reglages.size()), tableau(c.reglages));
      if (!c.prise.empty()) note.Charge(0x0004, kShort, static_cast<std::uint32_t>(c.prise.size()), tableau(c.prise));
      Tiff exif(motorola);
      exif.Ascii(kTagDateTimeOriginal, "2018:02:21 12:08:56");
      const TEnrImage enr = Lire("a.cr3", Cr3(TiffModele(motorola), exif.Construire(), note.Construire()));
      EXPECT_EQ(enr.cAppareil, "Canon EOS M50") << c.cas;
      EXPECT_EQ(enr.cDatePDV, "21/02/2018 12:08:56") << c.cas;
      EXPECT_EQ(enr.cISO, c.iso) << c.cas << (motorola ? " MM" : " II");
    }
  }
}

TEST(LireConteneurs, CR3_LISOExifPasseAvantLaNote) {
  Tiff exif(kIntel);
  exif.Court(kTagISOSpeedRatings, 160);
  Tiff note(kIntel);
  std::vector<std::uint16_t> r(17, 0);
  Octets o;
  for (std::size_t i = 0; i < r.size(); ++i) o.U16LE(i == 16 ? 0x4000 | 800 : 0);
  note.Charge(0x0001, kShort, 17, o);
  EXPECT_EQ(Lire("a.cr3", Cr3(TiffModele(kIntel), exif.Construire(), note.Construire())).cISO, "160");
}

TEST(LireConteneurs, JpegXLNuOuSansMetadonnees_Rien) {
  AttendreEXIFVide(Lire("a.jxl", Octets{0xFF, 0x0A, 0xFA, 0x12}), "flux nu");
  AttendreEXIFVide(Lire("a.jxl", Jxl({})), "conteneur sans Exif");
}

// Every prefix of every container: each reader stops at the end of what it is given.
TEST(LireConteneurs, Tronques_SansLireAuDela) {
  const Octets tiff = TiffComplet(kMotorola);
  for (const CasConteneur& c : kConteneurs) {
    const Octets entier = c.construire(tiff);
    for (std::size_t n = 0; n < entier.size(); ++n) {
      const std::vector<std::uint8_t> debut(entier.vecteur().begin(),
                                            entier.vecteur().begin() + static_cast<std::ptrdiff_t>(n));
      SourceMemoire source(debut);
      TEnrImage enr;
      LireImage(c.nom, source, enr, ReglagesFrancais(), kRecents);
    }
  }
}

TEST(LireConteneurs, Hostiles) {
  const Octets tiff = TiffComplet(kIntel);
  const Octets exif = ItemExifHeif(tiff);
  // an iloc whose item lies wherever the case says
  auto heifIloc = [&](std::uint32_t offset, std::uint32_t longueur, std::uint8_t version = 0,
                      std::uint16_t methode = 0) {
    Octets c;
    c.U8(0x44).U8(0).U16BE(1).U16BE(1);
    if (version == 1) c.U16BE(methode);
    c.U16BE(0).U16BE(1).U32BE(offset).U32BE(longueur);
    return Suite({Boite("ftyp", Octets().Texte("heic")),
                  BoitePleine("meta", 0,
                              Suite({BoitePleine("iinf", 0,
                                                 Octets().U16BE(1).Ajouter(BoitePleine(
                                                     "infe", 2, Octets().U16BE(1).U16BE(0).Texte("Exif").U8(0)))),
                                     BoitePleine("iloc", version, c)})),
                  Boite("mdat", exif)});
  };
  auto imbriquees = [](int n) {
    Octets o = Boite("CMT1", Octets().Zeros(8));
    for (int i = 0; i < n; ++i) o = Boite("moov", o);
    return Suite({Boite("ftyp", Octets().Texte("crx ")), o});
  };
  Octets milleBoites = Boite("ftyp", Octets().Texte("heic"));
  for (int i = 0; i < 10000; ++i) milleBoites.Ajouter(Boite("free", Octets()));
  milleBoites.Ajouter(Heif(exif));
  const std::string zeros(8 * 1024 * 1024, '\0');
  // items whose extents have no bytes at all, each claiming the most extents there are
  Octets ilocVide;
  ilocVide.U8(0x00).U8(0x00).U16BE(2000);
  for (int i = 0; i < 2000; ++i) ilocVide.U16BE(1).U16BE(0).U16BE(0xFFFF);
  const Octets extentsVides =
      Suite({Boite("ftyp", Octets().Texte("heic")), BoitePleine("meta", 0, BoitePleine("iloc", 0, ilocVide))});
  struct Cas {
    const char* cas;
    const char* nom;
    Octets octets;
  };
  const Cas cas[] = {
      {"item au-delà du fichier", "a.heic", heifIloc(1000000, 100)},
      {"item qui déborde", "a.heic", heifIloc(40, 0xFFFFFFF0)},
      {"item dans un idat absent", "a.heic", heifIloc(0, 10, 1, 1)},
      {"méthode de construction inconnue", "a.heic", heifIloc(0, 10, 1, 2)},
      {"boîte plus grande que le fichier", "a.heic",
       Suite({Octets().U32BE(0xFFFFFFF0).Texte("meta"), Octets().Zeros(16)})},
      {"boîte plus petite que sa tête", "a.heic", Suite({Octets().U32BE(4).Texte("meta"), Octets().Zeros(16)})},
      {"taille 64 bits énorme", "a.heic",
       Suite({Octets().U32BE(1).Texte("meta").U32BE(0xFFFFFFFF).U32BE(0xFFFFFFFF), Octets().Zeros(16)})},
      {"moov dans moov, sans fin", "a.cr3", imbriquees(200)},
      {"dix mille boîtes vides avant meta", "a.heic", milleBoites},
      {"étendues sans octets, en nombre", "a.heic", extentsVides},
      {"tailles d'iloc hors norme", "a.heic",
       Suite({Boite("ftyp", Octets().Texte("heic")),
              BoitePleine(
                  "meta", 0,
                  BoitePleine("iloc", 0, Octets().U8(0x33).U8(0x30).U16BE(1).U16BE(1).U16BE(0).U16BE(1).Zeros(12)))})},
      {"brob qui n'est pas du Brotli", "a.jxl", Jxl({Boite("brob", Octets().Texte("Exif").Texte("pas du brotli"))})},
      {"brob qui se décompresse en 8 Mio", "a.jxl",
       Jxl({Boite("brob", Octets().Texte("Exif").Ajouter(Brotli(zeros)))})},
      {"brob tronqué", "a.jxl", Jxl({Boite("brob", Octets().Texte("Exif").U8(0x1B).U8(0xFF))})},
      {"Exif JPEG XL au décalage hors boîte", "a.jxl", Jxl({Boite("Exif", Octets().U32BE(0xFFFFFFFF).Ajouter(tiff))})},
      {"RIFF dont un chunk déborde", "a.webp", WebP({Octets().Texte("EXIF").U32LE(0xFFFFFFFF).Ajouter(tiff)})},
      {"RIFF de taille nulle", "a.webp", Octets().Texte("RIFF").U32LE(0).Texte("WEBP").Ajouter(Chunk("EXIF", tiff))},
      {"PNG dont un chunk déborde", "a.png", Png({Octets().U32BE(0x7FFFFFFF).Texte("eXIf").Ajouter(tiff)})},
      {"PNG de longueur au-delà de 2^31", "a.png", Png({Octets().U32BE(0x80000010).Texte("eXIf").Ajouter(tiff)})},
  };
  for (const Cas& c : cas) {
    const TEnrImage enr = Lire(c.nom, c.octets);
    EXPECT_FALSE(enr.bEXIF) << c.cas;
  }
  // a bomb is refused whole, nothing is cut: the items stay empty
  AttendreEXIFVide(Lire("a.jxl", Jxl({Boite("brob", Octets().Texte("Exif").Ajouter(Brotli(zeros)))})), "bombe");
  // ten thousand boxes are more than a reading takes: the meta after them is not reached
  EXPECT_EQ(Lire("a.heic", milleBoites).cAppareil, "");
}

// A meta box of many iloc boxes, each placing thousands of items: the reading keeps the
// places of the Exif and XMP items of the first one only, whatever the others claim.
TEST(LireConteneurs, HEIF_SeulsLesItemsNommesDuPremierIlocSontGardes) {
  const Octets exif = ItemExifHeif(TiffModele(kIntel));
  const Octets ftyp = Boite("ftyp", Octets().Texte("heic"));
  const Octets iinf = BoitePleine(
      "iinf", 0, Octets().U16BE(1).Ajouter(BoitePleine("infe", 2, Octets().U16BE(1).U16BE(0).Texte("Exif").U8(0))));
  // item 1 at the given place, then 4095 other items of one extent each
  auto iloc = [&](std::uint16_t premier, std::uint32_t offset) {
    Octets c;
    c.U8(0x44).U8(0).U16BE(4096);
    c.U16BE(premier).U16BE(0).U16BE(1).U32BE(offset).U32BE(static_cast<std::uint32_t>(exif.size()));
    for (std::uint16_t id = 2; id <= 4096; ++id) c.U16BE(id).U16BE(0).U16BE(1).U32BE(0).U32BE(1);
    return BoitePleine("iloc", 0, c);
  };
  // the Exif item lies after the meta box, whose size does not depend on the offsets
  auto heif = [&](std::uint16_t premierDuPremier, std::uint16_t premierDesAutres) {
    auto meta = [&](std::uint32_t origine) {
      Octets contenu = Suite({iinf, iloc(premierDuPremier, origine)});
      for (int i = 0; i < 7; ++i) contenu.Ajouter(iloc(premierDesAutres, origine));
      return BoitePleine("meta", 0, contenu);
    };
    const std::uint32_t origine = static_cast<std::uint32_t>(ftyp.size() + meta(0).size() + 8);
    return Suite({ftyp, meta(origine), Boite("mdat", exif)});
  };
  const Octets sain = heif(1, 1);
  std::size_t pic = 0;
  {
    const TMesureMemoire mesure;
    EXPECT_EQ(Lire("a.heic", sain).cAppareil, "Canon EOS M50");
    pic = mesure.Pic();
  }
  // 32,768 items were placed: each one kept would cost tens of bytes
  EXPECT_LT(pic, 16 * 1024u);
  // a meta box holds one iloc: an item placed by another is not looked for there
  EXPECT_EQ(Lire("a.heic", heif(4097, 1)).cAppareil, "");
}
