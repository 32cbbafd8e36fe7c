#include "metadata/LotDeTetes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "DossierTemporaire.h"
#include "metadata/SourceOctets.h"

namespace {

std::size_t NbDescripteurs() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entree : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// The first byte of the file at chemin as SourceFichier reads it, or its failure's errno.
int PremierOctet(const std::string& chemin) {
  SourceFichier source(chemin);
  std::uint8_t octet = 0;
  if (!source.Ouvert() || !source.LireA(0, 1, &octet)) return -source.Erreur();
  return octet;
}

}  // namespace

// A batch opens each file as SourceFichier alone would, within the held folder or not, with
// the same failures, across a change of folder inside the batch; the files taken from it read
// the same; the files skipped and those not taken are closed.
TEST(LotDeTetes, ChaqueFichier_CommeOuvertSeul) {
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
      d + "a/grand", d + "a/x",  d + "a/absent", d + "a/x/y",       d + "a/sous", d + "b/x",
      d + "b/vide",  d + "b/fifo", d + "absent/x", d + "a/sous/../x", d + "a/x",
  };
  // what each gives opened alone: its first byte, or minus the errno (0 for the empty file)
  std::vector<int> attendus;
  for (const std::string& chemin : chemins) attendus.push_back(PremierOctet(chemin));
  EXPECT_EQ(attendus[0], 5);
  EXPECT_EQ(attendus[2], -ENOENT);
  EXPECT_EQ(attendus[4], -EISDIR);

  const std::size_t descripteurs = NbDescripteurs();
  {
    const TOuvertureParDossier parDossier;
    TLotDeTetes lot;
    if (!lot.Disponible()) GTEST_SKIP() << "no batches of openings here";
    for (int tour = 0; tour < 2; ++tour) {
      lot.Preparer(chemins, SourceFichier::kPremiereLectureMemoire);
      for (std::size_t i = 0; i < chemins.size(); ++i) EXPECT_EQ(PremierOctet(chemins[i]), attendus[i]) << chemins[i];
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
}
