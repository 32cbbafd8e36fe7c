// The recent formats on real sample files: camera, date taken and the XMP caption, against
// what a peer reader finds in the same bytes (scripts/comparer-exiftool.sh).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Corpus.h"
#include "DossierTemporaire.h"
#include "report/LecteurMetadonnees.h"

namespace {

std::filesystem::path DossierRecents() { return DossierCorpus().parent_path() / "recent"; }

// Each call fills a new record, so no value can carry over from one file to the next.
TEnrImage Lire(const std::string& chemin) {
  TEnrImage enr;
  LecteurMetadonnees(ReglagesFrancais(), TOptionsLecture{true})(chemin, enr);
  return enr;
}

}  // namespace

TEST(CorpusRecents, AppareilDateEtLegende) {
  if (!std::filesystem::is_directory(DossierRecents())) GTEST_SKIP() << "corpus absent: " << DossierRecents();
  // An empty string is an expectation too: the field must come back empty. A row of five empty
  // strings, such as QuickTime.heic, therefore fails if the reader finds any of these values.
  struct Attendu {
    const char* fichier;
    const char* appareil;
    const char* date;
    const char* iso;
    const char* legende;   // dc:description
    const char* motsCles;  // dc:subject
  };
  const Attendu attendus[] = {
      {"CanonRaw.cr3", "Canon EOS M50", "21/02/2018 12:08:56", "12800", "", ""},
      {"DNG.dng", "Canon EOS 350D DIGITAL", "03/08/2005 18:59:18", "400", "", ""},
      {"IMG_1361.dng", "iPhone 12 Pro", "29/12/2020 14:24:45", "32", "", ""},
      {"Panasonic.rw2", "DMC-LX3", "06/08/2008 15:21:56", "80", "", ""},
      {"PhaseOne.iiq", "Credo 40", "19/06/2013 15:44:21", "100", "", ""},
      {"Stonehenge.heic", "NIKON D5300", "16/07/2015 15:38:54", "200", "Classic View", ""},
      {"avif_exif_xmp.avif", "", "", "", "This is a testfile", ""},
      {"QuickTime.heic", "", "", "", "", ""},
      {"RIFF.webp", "", "", "", "", "test"},
      {"JXL2.jxl", "", "", "", "", "ExifTool test"},
      {"1343_exif.png", "", "", "", "", ""},
  };
  for (const Attendu& a : attendus) {
    const TEnrImage enr = Lire((DossierRecents() / a.fichier).string());
    EXPECT_EQ(enr.cAppareil, a.appareil) << a.fichier;
    EXPECT_EQ(enr.cDatePDV, a.date) << a.fichier;
    EXPECT_EQ(enr.cISO, a.iso) << a.fichier;
    EXPECT_EQ(enr.cLegendeTexte, a.legende) << a.fichier;
    EXPECT_EQ(enr.cMotsCles, a.motsCles) << a.fichier;
  }
  // The table has no column for the object name, so it is checked apart, on the one file whose
  // name is known here.
  EXPECT_EQ(Lire((DossierRecents() / "avif_exif_xmp.avif").string()).cOrigineNom, "Personal photo");
}

TEST(CorpusRecents, XMPEnSidecar) {
  if (!std::filesystem::is_directory(DossierRecents())) GTEST_SKIP() << "corpus absent: " << DossierRecents();
  DossierTemporaire d;
  // The image holds nothing but plain text, so the keywords can come only from the sidecar. The
  // two files share the stem IMG_0001, and both must be in place before Lire runs.
  const std::string image = d.Ecrire("IMG_0001.CR3", Octets().Texte("sans métadonnées"));
  std::filesystem::copy_file(DossierRecents() / "XMP.xmp", d.Chemin() / "IMG_0001.xmp");
  const TEnrImage enr = Lire(image);
  // the middle keyword is "&amp;-<![CDATA[&amp;]]>-&amp;": the CDATA section is kept as written
  EXPECT_EQ(enr.cMotsCles, "test1 &-&amp;-&");
  // Keywords taken from XMP set bIPTC as well as their own flag.
  EXPECT_TRUE(enr.bIPTC && enr.bMotsCles);
}

// A Pentax movie: its udta block of settings and mvhd's date; it names no model.
TEST(CorpusRecents, FilmPentax) {
  // This film lies in the fidelity folder, not with the recent samples, so its own presence
  // decides whether the test is skipped.
  const std::filesystem::path film = DossierCorpus().parent_path() / "fidelity" / "QuickTime.mov";
  if (!std::filesystem::is_regular_file(film)) GTEST_SKIP() << "corpus absent: " << film;
  const TEnrImage enr = Lire(film.string());
  EXPECT_EQ(enr.cAppareil, "");
  EXPECT_EQ(enr.cDatePDV, "11/08/2005 14:03:54");
  EXPECT_EQ(enr.cVitesse, "1/38");
  EXPECT_EQ(enr.cDiaphragme, "4");
  // Numbers are compared as text in the French form: a comma before the decimals, as in 18,90, and
  // none for a whole value, such as the aperture 4 above.
  EXPECT_EQ(enr.cFocale, "18,90");
  EXPECT_EQ(enr.cISO, "50");
  EXPECT_EQ(enr.cBalanceBlancs, "Automatique");
  EXPECT_TRUE(enr.bEXIF);
}
