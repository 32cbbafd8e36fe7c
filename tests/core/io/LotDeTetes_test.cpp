#include "io/LotDeTetes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "DossierTemporaire.h"
#include "io/ContexteLecture.h"
#include "io/OuvertureParDossier.h"
#include "io/SourceFichier.h"

namespace {

#ifndef _WIN32
// One past the highest descriptor open: the lowest a limit on open files may be set to
// without closing any.
int FinDesDescripteurs() {
  int fin = 0;
  for (const auto& entree : std::filesystem::directory_iterator("/proc/self/fd")) {
    fin = std::max(fin, std::stoi(entree.path().filename().string()) + 1);
  }
  return fin;
}

std::size_t NbDescripteurs() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entree : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// The first byte of the file at chemin as SourceFichier reads it, or its failure's errno.
int PremierOctet(const std::string& chemin, TContexteLecture& contexte) {
  SourceFichier source(chemin, contexte);
  std::uint8_t octet = 0;
  if (!source.Ouvert() || !source.LireA(0, 1, &octet)) return -source.Erreur();
  return octet;
}
#endif

}  // namespace

// A batch opens each file as SourceFichier alone would, within the held folder or not, with
// the same failures, across a change of folder inside the batch; the files taken from it read
// the same; the files skipped and those not taken are closed.
TEST(LotDeTetes, ChaqueFichier_CommeOuvertSeul) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows opens no batches of files: each file is opened alone";
#else
  DossierTemporaire dossier;
  Octets grand;
  for (int i = 0; i < 70000; ++i) grand.U8(static_cast<std::uint8_t>(i * 7 + 5));
  dossier.Ecrire("a/grand", grand);
  dossier.Ecrire("a/x", Octets().U8(1));
  dossier.Ecrire("b/x", Octets().U8(3));
  dossier.Ecrire("b/vide", Octets());
  dossier.CreerDossier("a/sous");
  const std::string d = dossier.Dossier();
  ASSERT_EQ(::mkfifo((d + "b/fifo").c_str(), 0600), 0);
  const std::vector<std::string> chemins = {
      d + "a/grand", d + "a/x",    d + "a/absent", d + "a/x/y",       d + "a/sous", d + "b/x",
      d + "b/vide",  d + "b/fifo", d + "absent/x", d + "a/sous/../x", d + "a/x",
  };
  // what each gives opened alone: its first byte, or minus the errno (0 for the empty file)
  std::vector<int> attendus;
  TContexteLecture seul;
  for (const std::string& chemin : chemins) attendus.push_back(PremierOctet(chemin, seul));
  EXPECT_EQ(attendus[0], 5);
  EXPECT_EQ(attendus[2], -ENOENT);
  EXPECT_EQ(attendus[4], -EISDIR);

  const std::size_t descripteurs = NbDescripteurs();
  {
    TContexteLecture contexte;
    TOuvertureParDossier parDossier;
    TLotDeTetes lot(contexte);
    contexte.Servir(&parDossier, &lot);
    if (!lot.Disponible()) GTEST_SKIP() << "no batches of openings here";
    for (int tour = 0; tour < 2; ++tour) {
      lot.Preparer(chemins, SourceFichier::kPremiereLectureMemoire);
      for (std::size_t i = 0; i < chemins.size(); ++i)
        EXPECT_EQ(PremierOctet(chemins[i], contexte), attendus[i]) << chemins[i];
    }
    // what a batch holds, taken directly: "a/x" skipped, and the files after "b/x" left
    lot.Preparer(chemins, SourceFichier::kPremiereLectureMemoire);
    TTetePreparee tete;
    ASSERT_TRUE(lot.Prendre(d + "a/grand", tete));
    ASSERT_GE(tete.fd, 0);
    ASSERT_EQ(tete.resultat, static_cast<std::int64_t>(SourceFichier::kPremiereLectureMemoire));
    for (std::size_t i = 0; i < SourceFichier::kPremiereLectureMemoire; ++i) ASSERT_EQ(tete.octets[i], grand[i]) << i;
    lot.Fermer(tete.fd);
    ASSERT_TRUE(lot.Prendre(d + "a/absent", tete));
    EXPECT_EQ(tete.fd, -1);
    EXPECT_EQ(tete.erreur, ENOENT);
    ASSERT_TRUE(lot.Prendre(d + "b/x", tete));
    EXPECT_EQ(tete.resultat, 1);
    lot.Fermer(tete.fd);
    // gone by, or never in the batch
    EXPECT_FALSE(lot.Prendre(d + "a/grand", tete));
    EXPECT_FALSE(lot.Prendre(d + "c", tete));
  }
  EXPECT_EQ(NbDescripteurs(), descripteurs);
#endif
}

// Short of descriptors, the batch's openings that failed for it are not the files' result:
// each file is opened alone once what the batch holds is given back, and reads as it would
// have; nothing is left open.
TEST(LotDeTetes, PenurieDeDescripteurs_ChaqueFichierOuvertSeul) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows opens no batches of files: each file is opened alone";
#else
#ifdef KOLVO_SANITIZE
  GTEST_SKIP() << "the sanitizers open a pipe of their own to check an object's type: with no "
                  "descriptor left, they take every object for a bad one";
#endif
  DossierTemporaire dossier;
  std::vector<std::string> chemins;
  for (std::size_t i = 0; i < TLotDeTetes::kTailleMax; ++i) {
    chemins.push_back(dossier.Ecrire("f" + std::to_string(i), Octets().U8(static_cast<std::uint8_t>(i + 1))));
  }
  const std::size_t descripteurs = NbDescripteurs();
  rlimit limite{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limite), 0);
  {
    TContexteLecture contexte;
    TOuvertureParDossier parDossier;
    TLotDeTetes lot(contexte);
    contexte.Servir(&parDossier, &lot);
    if (!lot.Disponible()) GTEST_SKIP() << "no batches of openings here";
    // room for the held folder and three files
    const rlimit reduite{static_cast<rlim_t>(FinDesDescripteurs() + 4), limite.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &reduite), 0);
    for (int tour = 0; tour < 2; ++tour) {
      lot.Preparer(chemins, SourceFichier::kPremiereLectureMemoire);
      for (std::size_t i = 0; i < chemins.size(); ++i)
        EXPECT_EQ(PremierOctet(chemins[i], contexte), static_cast<int>(i + 1)) << i;
    }
    ::setrlimit(RLIMIT_NOFILE, &limite);
  }
  ::setrlimit(RLIMIT_NOFILE, &limite);
  EXPECT_EQ(NbDescripteurs(), descripteurs);
#endif
}

// A fifo or a device in a batch is closed once seen open, before the batch's reads: never
// read, it is handed out with its reason.
TEST(LotDeTetes, NonOrdinaires_FermesAvantLesLectures) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows opens no batches of files: each file is opened alone";
#else
  DossierTemporaire dossier;
  const std::string d = dossier.Dossier();
  const std::string ordinaire = dossier.Ecrire("a.jpg", Octets().U8(9));
  ASSERT_EQ(::mkfifo((d + "b.jpg").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", d + "c.jpg");
  const std::vector<std::string> chemins = {ordinaire, d + "b.jpg", d + "c.jpg"};
  const std::size_t descripteurs = NbDescripteurs();
  {
    TContexteLecture contexte;
    TOuvertureParDossier parDossier;
    TLotDeTetes lot(contexte);
    contexte.Servir(&parDossier, &lot);
    if (!lot.Disponible()) GTEST_SKIP() << "no batches of openings here";
    lot.Preparer(chemins, SourceFichier::kPremiereLectureMemoire);
    TTetePreparee tete;
    ASSERT_TRUE(lot.Prendre(ordinaire, tete));
    EXPECT_EQ(tete.resultat, 1);
    lot.Fermer(tete.fd);
    for (const std::string& chemin : {d + "b.jpg", d + "c.jpg"}) {
      ASSERT_TRUE(lot.Prendre(chemin, tete)) << chemin;
      EXPECT_EQ(tete.fd, -1) << chemin;
      EXPECT_EQ(tete.erreur, kErreurPasFichierOrdinaire) << chemin;
      EXPECT_EQ(tete.resultat, TTetePreparee::kNonLue) << chemin;
    }
  }
  EXPECT_EQ(NbDescripteurs(), descripteurs);
#endif
}
