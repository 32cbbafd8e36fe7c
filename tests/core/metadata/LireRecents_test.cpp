#include "metadata/LireRecents.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Conteneurs.h"
#include "DossierTemporaire.h"
#include "Iptc.h"
#include "TextesPng.h"
#include "Tiff.h"
#include "report/LecteurMetadonnees.h"

namespace {

using namespace tiff;

constexpr TOptionsLecture kRecents{true};

TEnrImage Lire(const std::string& chemin, TOptionsLecture options = kRecents) {
  TEnrImage enr;
  LecteurMetadonnees(ReglagesFrancais(), options)(chemin, enr);
  return enr;
}

std::string Xmp(std::string_view ville) {
  return PaquetXmp("<photoshop:City>" + std::string(ville) + "</photoshop:City>");
}

// A file in memory that notes each read asked of it, none of its bytes being seen in place.
class SourceNotee final : public SourceOctets {
public:
  explicit SourceNotee(const Octets& octets) : FOctets(octets), FMemoire({FOctets.data(), FOctets.size()}) {}
  bool LireA(std::uint64_t position, std::size_t n, std::uint8_t* dest) override {
    FLectures.emplace_back(position, n);
    return FMemoire.LireA(position, n, dest);
  }
  std::uint64_t Taille() const override { return FMemoire.Taille(); }
  // How many reads took bytes from debut to fin (excluded).
  int LecturesEntre(std::uint64_t debut, std::uint64_t fin) const {
    int n = 0;
    for (const auto& [position, taille] : FLectures) {
      if (position < fin && position + taille > debut) ++n;
    }
    return n;
  }

private:
  Octets FOctets;
  SourceMemoire FMemoire;
  std::vector<std::pair<std::uint64_t, std::size_t>> FLectures;
};

std::uint64_t Position(const Octets& octets, std::string_view motif, std::size_t apres = 0) {
  return Vue(octets).find(motif, apres);
}

// The APP1 XMP segment of a JPEG file.
Octets SegmentXmp(std::string_view paquet) {
  return SegmentJpeg(0xE1, Octets().Texte(std::string_view("http://ns.adobe.com/xap/1.0/\0", 29)).Texte(paquet));
}

}  // namespace

TEST(LireRecents, IPTCDuChampIPTCNAADesFichiersTIFF) {
  for (const bool motorola : {kIntel, kMotorola}) {
    Tiff t(motorola);
    t.Ascii(kTagModel, "Modèle");
    const Octets iptc = DataSetsIptc()
                            .Version()
                            .DataSet(kIptcVille, "Paris")
                            .DataSet(kIptcMotsCles, "a")
                            .DataSet(kIptcMotsCles, "b")
                            .octets();
    t.Charge(0x83BB, kUndefined, static_cast<std::uint32_t>(iptc.size()), iptc);
    DossierTemporaire d;
    for (const char* nom : {"a.tif", "a.DNG", "a.nef"}) {
      const std::string chemin = d.Ecrire(nom, t.Construire());
      const TEnrImage enr = Lire(chemin);
      EXPECT_EQ(enr.cOrigineVille, "Paris") << nom;
      EXPECT_EQ(enr.cMotsCles, "a b") << nom;
      EXPECT_TRUE(enr.bIPTC && enr.bOrigine && enr.bMotsCles) << nom;
      // without the recent formats, a former type reads as it always did
      if (std::string(nom) == "a.tif") {
        EXPECT_FALSE(Lire(chemin, {}).bIPTC);
      }
    }
  }
}

TEST(LireRecents, XMPDansLeFichier) {
  const std::string xmp = Xmp("Lyon");
  const Octets tiff = Tiff(kIntel).Ascii(kTagModel, "m").Construire();
  Tiff tiffXmp(kMotorola);
  tiffXmp.Charge(0x02BC, kByte, static_cast<std::uint32_t>(xmp.size()), Octets().Texte(xmp));
  struct Cas {
    const char* nom;
    Octets octets;
  };
  const Cas cas[] = {
      {"a.jpg", Jpeg({SegmentExif(tiff), SegmentXmp(xmp)})},
      {"a.JPEG", Jpeg({SegmentXmp(xmp)})},
      {"a.dng", tiffXmp.Construire()},
      {"a.heic", Heif(ItemExifHeif(tiff), Octets().Texte(xmp))},
      {"a.avif", Heif(ItemExifHeif(tiff), Octets().Texte(xmp), true, "avif")},
      {"a.webp", WebP({ChunkVP8X(), Chunk("XMP ", Octets().Texte(xmp))})},
      {"a.png", Png({ITXtXmp(xmp)})},
      {"a.jxl", Jxl({Boite("xml ", Octets().Texte(xmp))})},
      {"b.jxl", Jxl({BoiteBrob("xml ", Octets().Texte(xmp))})},
  };
  DossierTemporaire d;
  for (const Cas& c : cas) {
    const std::string chemin = d.Ecrire(c.nom, c.octets);
    const TEnrImage enr = Lire(chemin);
    EXPECT_EQ(enr.cOrigineVille, "Lyon") << c.nom;
    EXPECT_TRUE(enr.bIPTC && enr.bOrigine) << c.nom;
    // XMP is read only with the recent formats
    EXPECT_EQ(Lire(chemin, {}).cOrigineVille, "") << c.nom;
  }
}

TEST(LireRecents, LeBlocIPTCPasseAvantXMP) {
  DossierTemporaire d;
  const std::string chemin = d.Ecrire(
      "a.jpg",
      Jpeg({SegmentXmp(Xmp("Lyon")), SegmentJpeg(0xED, ChargeApp13(DataSetsIptc().DataSet(kIptcVille, "Paris")))}));
  d.Ecrire("a.xmp", Xmp("Nice"));
  EXPECT_EQ(Lire(chemin).cOrigineVille, "Paris");
}

TEST(LireRecents, Sidecar) {
  DossierTemporaire d;
  struct Cas {
    const char* image;
    const char* sidecar;
    const char* ville;
  };
  const Cas cas[] = {
      {"a.CR3", "a.xmp", "Nice"},
      {"b.cr3", "b.XMP", "Nice"},
      {"c.dng", "c.xMp", "Nice"},
      {"d.jpg", "d.jpg.xmp", ""},                           // NAME is the image's name without its extension
      {"e.arw", "E.xmp", kNomsSelonLaCasse ? "" : "Nice"},  // the name itself keeps its case
  };
  for (const Cas& c : cas) {
    const std::string chemin = d.Ecrire(c.image, Octets().Texte("rien"));
    d.Ecrire(c.sidecar, Xmp("Nice"));
    EXPECT_EQ(Lire(chemin).cOrigineVille, c.ville) << c.image;
    EXPECT_EQ(Lire(chemin, {}).cOrigineVille, "") << c.image;
  }
  // the packet of the file passes first; a packet without the properties gives way
  const std::string avecXmp = d.Ecrire("f.jpg", Jpeg({SegmentXmp(Xmp("Lyon"))}));
  d.Ecrire("f.xmp", Xmp("Nice"));
  EXPECT_EQ(Lire(avecXmp).cOrigineVille, "Lyon");
  const std::string xmpVide = d.Ecrire("g.jpg", Jpeg({SegmentXmp(PaquetXmp(""))}));
  d.Ecrire("g.xmp", Xmp("Nice"));
  EXPECT_EQ(Lire(xmpVide).cOrigineVille, "Nice");
}

TEST(LireRecents, PaquetUTF16_LuEtLeSidecarLaisse) {
  // a JPEG whose XMP segment is in UTF-16, beside a sidecar of the same name
  DossierTemporaire d;
  const std::string chemin = d.Ecrire("XMP.jpg", Jpeg({SegmentXmp(EnUnicode(Xmp("Lyon"), 2, true))}));
  d.Ecrire("XMP.xmp", Xmp("Nice"));
  const TEnrImage enr = Lire(chemin);
  EXPECT_EQ(enr.cOrigineVille, "Lyon");
  EXPECT_TRUE(enr.bOrigine);
}

// ---- PNG text chunks

TEST(LireRecents, PNG_ProfilsBrutsEtXMPCompresse) {
  const std::string exif =
      "Exif" + std::string(2, '\0') + std::string(Vue(Tiff(kIntel).Ascii(kTagModel, "Profil").Construire()));
  const std::string eXIf = std::string(Vue(Tiff(kIntel).Ascii(kTagModel, "eXIf").Construire()));
  const Octets iptc = Ressource8BIM(0x0404, DataSetsIptc().DataSet(kIptcVille, "Lyon").octets());
  const Octets image = ChunkPng("IDAT", Octets().Zeros(16));
  struct Cas {
    const char* nom;
    Octets png;
    const char* appareil;
    const char* ville;
  };
  const Cas cas[] = {
      {"zTXt", Png({ChunkZTXt("Raw profile type exif", ProfilBrut("exif", exif)), image}), "Profil", ""},
      {"tEXt", Png({ChunkTEXt("Raw profile type exif", ProfilBrut("exif", exif)), image}), "Profil", ""},
      {"APP1", Png({ChunkZTXt("Raw profile type APP1", ProfilBrut("APP1", exif)), image}), "Profil", ""},
      // eXIf passes first, before or after the image data
      {"eXIf apres",
       Png({ChunkZTXt("Raw profile type exif", ProfilBrut("exif", exif)), image,
            ChunkPng("eXIf", Octets().Texte(eXIf))}),
       "eXIf", ""},
      {"IPTC", Png({ChunkZTXt("Raw profile type iptc", ProfilBrut("iptc", Vue(iptc))), image}), "", "Lyon"},
      // the IPTC datasets pass before the XMP packet, compressed or not
      {"IPTC et XMP",
       Png({ChunkZTXt("Raw profile type iptc", ProfilBrut("iptc", Vue(iptc))), ITXtXmpCompresse(Xmp("Nice")), image}),
       "", "Lyon"},
      {"XMP compresse", Png({ITXtXmpCompresse(Xmp("Nice")), image}), "", "Nice"},
      // what is not a profile gives nothing
      {"longueur trop grande", Png({ChunkZTXt("Raw profile type exif", ProfilBrut("exif", exif, exif.size() + 1))}), "",
       ""},
      {"pas hexadecimal", Png({ChunkTEXt("Raw profile type exif", "\nexif\n 4\n45zz6966\n")}), "", ""},
      {"flux zlib coupe",
       Png({ChunkPng(
           "zTXt",
           Octets().Texte("Raw profile type exif").U8(0).U8(0).Ajouter(Tronquer(Zlib(ProfilBrut("exif", exif)), 20)))}),
       "", ""},
      {"autre mot-cle", Png({ChunkZTXt("Comment", ProfilBrut("exif", exif))}), "", ""},
  };
  DossierTemporaire d;
  for (const Cas& c : cas) {
    const TEnrImage enr = Lire(d.Ecrire("a.png", c.png));
    EXPECT_EQ(enr.cAppareil, c.appareil) << c.nom;
    EXPECT_EQ(enr.cOrigineVille, c.ville) << c.nom;
  }
}

TEST(LireRecents, PNG_TexteQuiSeGonfleTrop_RefuseEntier) {
  // a text that inflates past 4 MiB is refused, not cut; one within the bound is read
  const std::string tiff = std::string(Vue(Tiff(kIntel).Ascii(kTagModel, "Profil").Construire()));
  for (const std::size_t remplissage : {std::size_t{100}, std::size_t{5} << 20}) {
    const std::string texte = ProfilBrut("exif", tiff) + std::string(remplissage, '\n');
    const Octets png = Png({ChunkZTXt("Raw profile type exif", texte)});
    SourceMemoire source({png.data(), png.size()});
    const MetadonneesConteneur lu = LirePNG(source);
    EXPECT_EQ(lu.tiff.size(), remplissage < (4u << 20) ? 1u : 0u) << remplissage;
  }
  // nor can many chunks together inflate past the file's budget
  const std::string grand(3 << 20, '\n');
  Octets png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  for (int i = 0; i < 4; ++i) png.Ajouter(ChunkZTXt("Raw profile type iptc", "\niptc\n 1\nzz" + grand));
  png.Ajouter(ChunkZTXt("Raw profile type iptc", ProfilBrut("iptc", "\x1C\x02\x5A\x00\x01x")));
  SourceMemoire source({png.data(), png.size()});
  EXPECT_FALSE(LirePNG(source).iptc);
}

TEST(LireRecents, SansRienLesDrapeauxDeLImagePrecedenteRestent) {
  DossierTemporaire d;
  const std::string chemin = d.Ecrire("a.heic", Heif(ItemExifHeif(Tiff(kIntel).Ascii(kTagModel, "m").Construire())));
  TEnrImage enr;
  enr.bOrigine = true;
  enr.cOrigineVille = "ancienne";
  LecteurMetadonnees(ReglagesFrancais(), kRecents)(chemin, enr);
  EXPECT_EQ(enr.cOrigineVille, "");
  EXPECT_FALSE(enr.bIPTC);
  EXPECT_TRUE(enr.bOrigine);
}

// JPEG XL's compressed boxes: each is inflated once for both readings, and the boxes of a
// file inflate within one budget: the reading ends at the box that goes past it.
TEST(LireRecents, JpegXL_BoitesCompresseesLuesUneFoisDansUnBudget) {
  const Octets tiff = Tiff(kIntel).Ascii(kTagModel, "m").Construire();
  const Octets sain = Jxl({BoiteBrob("Exif", ContenuExifJxl(tiff)), BoiteBrob("xml ", Octets().Texte(Xmp("Lyon")))});
  SourceNotee source(sain);
  TEnrImage enr;
  LireMetadonnees("a.jxl", source, enr, ReglagesFrancais(), kRecents);
  EXPECT_EQ(enr.cAppareil, "m");
  EXPECT_EQ(enr.cOrigineVille, "Lyon");
  const std::uint64_t exif = Position(sain, "brob");
  const std::uint64_t xml = Position(sain, "brob", exif + 4);
  EXPECT_EQ(source.LecturesEntre(exif + 8, xml - 4), 1);
  EXPECT_EQ(source.LecturesEntre(xml + 8, Position(sain, "jxlc") - 4), 1);

  // boxes of 4 MiB and one byte each, more than one box may give: the second one spends
  // the file's budget, and nothing after it is read, not even a plain Exif box
  const Octets bombe = Boite("brob", Octets().Texte("Exif").Ajouter(Brotli(std::string(4 * 1024 * 1024 + 1, '\0'))));
  Octets bombes;
  for (int i = 0; i < 20; ++i) bombes.Ajouter(bombe);
  const Octets hostile =
      Jxl({bombes, Boite("Exif", ContenuExifJxl(tiff)), BoiteBrob("xml ", Octets().Texte(Xmp("Lyon")))});
  SourceNotee sourceHostile(hostile);
  TEnrImage enrHostile;
  LireMetadonnees("a.jxl", sourceHostile, enrHostile, ReglagesFrancais(), kRecents);
  EXPECT_EQ(enrHostile.cAppareil, "");
  EXPECT_EQ(enrHostile.cOrigineVille, "");
  const std::uint64_t troisieme = Position(hostile, "brob") - 4 + 2 * bombe.size();
  EXPECT_GT(sourceHostile.LecturesEntre(troisieme - bombe.size(), troisieme), 0);
  EXPECT_EQ(sourceHostile.LecturesEntre(troisieme, hostile.size()), 0);
}

TEST(LireRecents, EXIFEcritSeulementEnXMP) {
  const std::string xmp = PaquetXmp("<tiff:Model>m</tiff:Model><exif:FNumber>28/10</exif:FNumber>",
                                    "xmlns:exif=\"http://ns.adobe.com/exif/1.0/\" "
                                    "xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\"");
  const Octets tiff = Tiff(kIntel).Ascii(kTagModel, "exif").Construire();
  Tiff tiffXmp(kMotorola);
  tiffXmp.Charge(0x02BC, kByte, static_cast<std::uint32_t>(xmp.size()), Octets().Texte(xmp));
  struct Cas {
    const char* nom;
    Octets octets;
    const char* appareil;
    const char* diaphragme;
  };
  const Cas cas[] = {
      {"a.jpg", Jpeg({SegmentXmp(xmp)}), "m", "2,8"},
      {"a.dng", tiffXmp.Construire(), "m", "2,8"},
      {"a.webp", WebP({ChunkVP8X(), Chunk("XMP ", Octets().Texte(xmp))}), "m", "2,8"},
      // the EXIF data, when the file has them, are the only ones read
      {"b.jpg", Jpeg({SegmentExif(tiff), SegmentXmp(xmp)}), "exif", ""},
  };
  DossierTemporaire d;
  for (const Cas& c : cas) {
    const std::string chemin = d.Ecrire(c.nom, c.octets);
    const TEnrImage enr = Lire(chemin);
    EXPECT_EQ(enr.cAppareil, c.appareil) << c.nom;
    EXPECT_EQ(enr.cDiaphragme, c.diaphragme) << c.nom;
    EXPECT_TRUE(enr.bEXIF) << c.nom;
    // XMP is read only with the recent formats
    if (std::string(c.nom) == "a.jpg") {
      const TEnrImage sans = Lire(chemin, {});
      EXPECT_EQ(sans.cAppareil, "") << c.nom;
      EXPECT_FALSE(sans.bEXIF) << c.nom;
    }
  }
}
