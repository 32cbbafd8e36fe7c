/*
 * Runs LireImageFichier on small files built in memory and written to a temporary folder. The
 * builders put a camera model in the files, so the model read back tells which bytes the reader
 * went to. Lire hands the reader a record already full of old values, which shows both what a
 * reading must clear and what it must leave alone. The tests go from the choice of a reader by
 * extension to files that give nothing, the flag for EXIF items, the .THM companion of a CRW file
 * and the JPEG held in a RAF file.
 */
#include "metadata/LireImage.h"

#include <gtest/gtest.h>

#include <string>

#include "Ciff.h"
#include "DossierTemporaire.h"
#include "FichierLu.h"
#include "Tiff.h"

namespace {

using namespace tiff;

// A record as the previous image left it: every item filled, every flag set.
TEnrImage EnrRempli() {
  TEnrImage enr;
  for (int i = 0; i < kNbItems; ++i) enr.Item(i) = "ancien";
  enr.bEXIF = enr.bIPTC = enr.bLegende = enr.bMotsCles = enr.bCategories = enr.bCredits = enr.bOrigine = true;
  return enr;
}

// Since the record starts full, an EXIF item that the reading forgets to clear comes back as
// "ancien" instead of an empty string.
TEnrImage Lire(const std::string& chemin) {
  TEnrImage enr = EnrRempli();
  LireImageFichier(chemin, enr, ReglagesFrancais());
  return enr;
}

Tiff TiffModele(std::string_view modele, bool motorola = kIntel) {
  Tiff t(motorola);
  t.Ascii(kTagModel, modele);
  return t;
}

Octets JpegModele(std::string_view modele) { return Jpeg({SegmentExif(TiffModele(modele).Construire())}); }

Octets Decale(std::size_t n, const Octets& octets) { return Octets().Zeros(n).Ajouter(octets); }

// A RAF file: its header, the position and size of the embedded JPEG at 84, the JPEG at 148.
Octets Raf(const Octets& jpeg, std::uint32_t debutJpeg = 148) {
  Octets raf;
  raf.Texte("FUJIFILMCCD-RAW 0201FF392201FinePix S5Pro");
  // The text takes 41 bytes, so 43 zeros lead to 84; the two big-endian numbers end at 92, and 56
  // more zeros lead to 148. The subtraction is unsigned: the text must stay shorter than 84 bytes.
  raf.Zeros(84 - raf.size()).U32BE(debutJpeg).U32BE(static_cast<std::uint32_t>(jpeg.size()));
  // debutJpeg changes only the number written at 84. The JPEG stays at 148, so a case can announce
  // a wrong place.
  return raf.Zeros(148 - raf.size()).Ajouter(jpeg);
}

void AttendreEXIFVide(const TEnrImage& enr, const std::string& cas) {
  for (int i = kPremierEXIF; i <= kDernierEXIF; ++i) {
    // Orientation is the one item that is not empty when nothing is read: it falls back to "1".
    EXPECT_EQ(enr.Item(i), i == kOrientation ? "1" : "") << cas << " item " << i;
  }
  EXPECT_FALSE(enr.bEXIF) << cas;
}

}  // namespace

TEST(LireImage, LecteurSelonExtension) {
  DossierTemporaire dossier;
  struct Cas {
    const char* nom;
    Octets contenu;
    const char* modele;
  };
  // The rows with an empty model hold data that would be read under another name or at another
  // position, so it is the extension, or the offset for j.mrw, that makes them give nothing.
  const Cas cas[] = {
      {"a.JPG", JpegModele("jpg"), "jpg"},
      {"b.jpeg", JpegModele("jpeg"), "jpeg"},
      {"c.Jpg", JpegModele("Jpg"), "Jpg"},
      {"d.TIF", TiffModele("tif", kMotorola).Construire(), "tif"},
      {"e.cr2", TiffModele("cr2").Construire(), "cr2"},
      {"f.NEF", TiffModele("nef", kMotorola).Construire(), "nef"},
      {"g.ORF", TiffModele("orf").Construire(), "orf"},
      {"h.PEF", TiffModele("pef").Construire(), "pef"},
      {"i.MRW", Decale(48, TiffModele("mrw", kMotorola).Construire()), "mrw"},
      {"j.mrw", TiffModele("mrw a 0").Construire(), ""},  // MRW data starts at 48
      {"k.RAF", Raf(JpegModele("raf")), "raf"},
      {"l.CRW", CrwTypique("crw", 0), "crw"},
      {"m.PNG", JpegModele("png"), ""},  // no reader for PNG
      {"n.jpg.png", JpegModele("png"), ""},
      {"sans-extension", JpegModele("aucun"), ""},
      {"o.tiff", TiffModele("tiff").Construire(), ""},  // not a listed extension
  };
  for (const Cas& c : cas) {
    const TEnrImage enr = Lire(dossier.Ecrire(c.nom, c.contenu));
    EXPECT_EQ(enr.cAppareil, c.modele) << c.nom;
    // An empty expected model means that nothing is read, hence the test on its first character.
    EXPECT_EQ(enr.bEXIF, *c.modele != '\0') << c.nom;
    EXPECT_EQ(enr.cOrientation, "1") << c.nom;
    // the IPTC side is left as it was
    for (int i = kPremierIPTC; i <= kDernierIPTC; ++i) EXPECT_EQ(enr.Item(i), "ancien") << c.nom;
    EXPECT_TRUE(enr.bIPTC && enr.bLegende && enr.bMotsCles && enr.bCategories && enr.bCredits && enr.bOrigine);
  }
}

// Even when the file cannot be opened or holds nothing, the old EXIF values must go, or they would
// pass for those of the new image.
TEST(LireImage, PNGOuFichierAbsent_ItemsEXIFVidesOrientation1) {
  DossierTemporaire dossier;
  AttendreEXIFVide(Lire(dossier.Ecrire("image.png", JpegModele("png"))), "png");
  AttendreEXIFVide(Lire(dossier.Dossier() + "absent.jpg"), "absent");
  AttendreEXIFVide(Lire(dossier.Ecrire("vide.jpg", Octets())), "vide");
  AttendreEXIFVide(Lire(dossier.CreerDossier("dossier.jpg")), "dossier");
}

TEST(LireImage, OrientationSeule_bEXIFFaux) {
  DossierTemporaire dossier;
  Tiff t(kIntel);
  t.Court(kTagOrientation, 6);
  const TEnrImage enr = Lire(dossier.Ecrire("tourne.jpg", Jpeg({SegmentExif(t.Construire())})));
  EXPECT_EQ(enr.cOrientation, "6");
  EXPECT_FALSE(enr.bEXIF);

  Tiff avecISO(kIntel);
  // An ISO tag, even with the value 0, raises the flag that the orientation alone leaves down.
  avecISO.Court(kTagOrientation, 6).SousIFDExif().Court(kTagISOSpeedRatings, 0);
  EXPECT_TRUE(Lire(dossier.Ecrire("iso.jpg", Jpeg({SegmentExif(avecISO.Construire())}))).bEXIF);
}

TEST(LireImage, CompagnonTHM_LuAuLieuDuCRW) {
  struct Cas {
    const char* crw;
    const char* compagnon;  // nullptr: none
    Octets contenuCompagnon;
    const char* modele;
    bool bEXIF;
  };
  const Cas cas[] = {
      {"IMG_0001.CRW", "IMG_0001.THM", JpegModele("thm"), "thm", true},
      {"IMG_0001.CRW", "IMG_0001.thm", JpegModele("thm minuscule"), "thm minuscule", true},
      {"img_0001.crw", "img_0001.THM", JpegModele("thm"), "thm", true},
      // the CRW file is not read even when its companion holds no EXIF data
      {"IMG_0001.CRW", "IMG_0001.THM", Jpeg({SegmentJpeg(0xE0, Octets().Texte("JFIF"))}), "", false},
      // neither .THM nor .thm, but the same name where names tell no case apart
      {"IMG_0001.CRW", "IMG_0001.Thm", JpegModele("thm"), kNomsSelonLaCasse ? "crw" : "thm", true},
      {"IMG_0001.CRW", "IMG_0002.THM", JpegModele("thm"), "crw", true},
      {"IMG_0001.CRW", nullptr, Octets(), "crw", true},
  };
  for (const Cas& c : cas) {
    // A new folder for each case: the same CRW name comes back, and a companion left by one case
    // would be found by the next.
    DossierTemporaire dossier;
    // 1072362605 counts seconds from 1970 and gives the 25/12/2003 14:30:05 expected below.
    const std::string chemin = dossier.Ecrire(c.crw, CrwTypique("crw", 1072362605));
    if (c.compagnon) dossier.Ecrire(c.compagnon, c.contenuCompagnon);
    const TEnrImage enr = Lire(chemin);
    EXPECT_EQ(enr.cAppareil, c.modele) << c.crw << " " << (c.compagnon ? c.compagnon : "-");
    // The companions hold no date, so an empty one proves that nothing of the CRW file was mixed
    // in.
    EXPECT_EQ(enr.cDatePDV, std::string(c.modele) == "crw" ? "25/12/2003 14:30:05" : "") << c.crw;
    EXPECT_EQ(enr.bEXIF, c.bEXIF) << c.crw;
  }
}

TEST(LireImage, CompagnonTHM_MajusculesAvantMinuscules_DossierIgnore) {
  DossierTemporaire dossier;
  const std::string crw = dossier.Ecrire("IMG.CRW", CrwTypique("crw", 0));
  dossier.Ecrire("IMG.thm", JpegModele("minuscule"));
  EXPECT_EQ(Lire(crw).cAppareil, "minuscule");
  // Where names tell no case apart, this write replaces IMG.thm, and the expected model is the
  // same.
  dossier.Ecrire("IMG.THM", JpegModele("majuscule"));
  EXPECT_EQ(Lire(crw).cAppareil, "majuscule");

  DossierTemporaire autre;
  const std::string crw2 = autre.Ecrire("IMG.CRW", CrwTypique("crw", 0));
  // A folder bearing the companion's name must not keep the CRW file from being read.
  autre.CreerDossier("IMG.THM");
  EXPECT_EQ(Lire(crw2).cAppareil, "crw");
}

TEST(LireImage, RAF_JpegDesigneEnPosition84) {
  DossierTemporaire dossier;
  // a TIFF header at 120, where older readers looked, is not used
  Octets tiffEn120 = Octets().Texte("FUJIFILMCCD-RAW 0201FF392201FinePix S5Pro");
  // The bytes from 84 to 91 stay zero here, so the header points to no JPEG and only a search at
  // 120 could find the model.
  tiffEn120.Zeros(120 - tiffEn120.size()).Ajouter(TiffModele("en 120").Construire());
  struct Cas {
    const char* nom;
    Octets contenu;
    const char* modele;
  };
  // In the second row 52 zeros precede the JPEG, which then starts at 148 + 52 = 200. Cutting at
  // 86 leaves only two of the four bytes of the position.
  const Cas cas[] = {
      {"jpeg-a-148.RAF", Raf(JpegModele("S5Pro")), "S5Pro"},
      {"jpeg-a-200.RAF", Raf(Decale(52, JpegModele("loin"))), ""},  // 84 still says 148
      {"jpeg-hors-fichier.RAF", Raf(JpegModele("S5Pro"), 0xFFFFFF00), ""},
      {"tronque.RAF", Tronquer(Raf(JpegModele("S5Pro")), 86), ""},
      {"tiff-a-120.RAF", tiffEn120, ""},
  };
  for (const Cas& c : cas) {
    const TEnrImage enr = Lire(dossier.Ecrire(c.nom, c.contenu));
    EXPECT_EQ(enr.cAppareil, c.modele) << c.nom;
    EXPECT_EQ(enr.bEXIF, *c.modele != '\0') << c.nom;
  }
}
