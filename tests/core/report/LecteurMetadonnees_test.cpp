#include "report/LecteurMetadonnees.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "Conteneurs.h"
#include "Corpus.h"
#include "DossierTemporaire.h"
#include "FichierLu.h"
#include "JpegMetadonnees.h"
#include "UtilisateurOrdinaire.h"
#include "metadata/LireIPTC.h"
#include "metadata/LireImage.h"

namespace {

// What the two readers give, each opening the file on its own.
TEnrImage LecturesSeparees(const std::string& chemin) {
  TEnrImage enr;
  LireImageFichier(chemin, enr, ReglagesFrancais());
  LireIPTCFichier(chemin, enr);
  return enr;
}

void ExpectMemes(const TEnrImage& a, const TEnrImage& b) {
  EXPECT_EQ(a.bEXIF, b.bEXIF);
  EXPECT_EQ(a.bIPTC, b.bIPTC);
  for (int i = 0; i < kNbItems; ++i) EXPECT_EQ(a.Item(i), b.Item(i)) << LibellesMD[static_cast<std::size_t>(i)];
}

}  // namespace

// One opening serves both readers: every sample gives what two openings give.
TEST(LecteurMetadonnees, UneOuverture_MemeEnregistrementQueDeux) {
  if (!CorpusPresent()) GTEST_SKIP() << "no real samples beside the project";
  const LecteurImage lire = LecteurMetadonnees(ReglagesFrancais());
  int lus = 0;
  for (const auto& entree : std::filesystem::directory_iterator(DossierCorpus())) {
    const std::string chemin = entree.path().string();
    SCOPED_TRACE(chemin);
    TEnrImage enr;
    lire(chemin, enr);
    ExpectMemes(enr, LecturesSeparees(chemin));
    ++lus;
  }
  EXPECT_GT(lus, 0);
}

TEST(LecteurMetadonnees, FichierAbsent_RienQueLOrientation) {
  TEnrImage enr;
  enr.bEXIF = enr.bIPTC = true;
  enr.cAppareil = enr.cMotsCles = "ancien";
  LecteurMetadonnees(ReglagesFrancais())("/nulle/part/a.jpg", enr);
  EXPECT_FALSE(enr.bEXIF);
  EXPECT_FALSE(enr.bIPTC);
  EXPECT_EQ(enr.cAppareil, "");
  EXPECT_EQ(enr.cMotsCles, "");
  EXPECT_EQ(enr.cOrientation, "1");
}

// A file the system refuses is told by its reason; one that reads, with or without
// metadata, is no failure, and the reused record forgets a former failure.
TEST(LecteurMetadonnees, FichierIllisible_RaisonDuSysteme) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows does not make a file unreadable by its POSIX rights";
#else
  DossierTemporaire d;
  const std::string sans = d.Ecrire("sans.jpg", "pas de JPEG");
  const std::string ferme = d.Ecrire("ferme.jpg", "x");
  std::filesystem::permissions(ferme, std::filesystem::perms::none);
  const LecteurImage lire = LecteurMetadonnees(ReglagesFrancais());
  CommeUtilisateurOrdinaire([&] {
    TEnrImage enr;
    const std::pair<std::string, int> cas[] = {
        {d.Dossier() + "absent.jpg", ENOENT}, {ferme, EACCES}, {sans, 0}, {d.Dossier(), EISDIR}, {sans, 0}};
    for (const auto& [chemin, erreur] : cas) {
      lire(chemin, enr);
      EXPECT_EQ(enr.erreurLecture, erreur) << chemin;
      EXPECT_FALSE(enr.bEXIF || enr.bIPTC) << chemin;
    }
  });
  std::filesystem::permissions(ferme, std::filesystem::perms::owner_all);
#endif
}

// An XMP sidecar that cannot be read is told with the record of its image, which reads; the
// reused record forgets it at the next image.
TEST(LecteurMetadonnees, SidecarIllisible_DansLEnregistrement) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows does not make a file unreadable by its POSIX rights";
#else
  DossierTemporaire d;
  const std::string image = d.Ecrire("a.jpg", JpegMetadonnees("Modele"));
  const std::string sidecar = d.Ecrire("a.xmp", PaquetXmp("<photoshop:City>Nice</photoshop:City>"));
  const std::string autre = d.Ecrire("b.jpg", JpegMetadonnees("Modele"));
  std::filesystem::permissions(sidecar, std::filesystem::perms::owner_write);
  const LecteurImage lire = LecteurMetadonnees(ReglagesFrancais(), TOptionsLecture{true});
  CommeUtilisateurOrdinaire([&] {
    TEnrImage enr;
    lire(image, enr);
    EXPECT_EQ(enr.erreurLecture, 0);
    EXPECT_EQ(enr.cAppareil, "Modele");
    EXPECT_EQ(enr.erreurAnnexe, EACCES);
    EXPECT_EQ(enr.annexeIllisible, sidecar);
    lire(autre, enr);
    EXPECT_EQ(enr.erreurAnnexe, 0);
    EXPECT_EQ(enr.annexeIllisible, "");
  });
  std::filesystem::permissions(sidecar, std::filesystem::perms::owner_all);
#endif
}
