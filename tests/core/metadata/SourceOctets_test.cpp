#include "metadata/SourceOctets.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include <sys/stat.h>

#include "DossierTemporaire.h"

TEST(SourceMemoire, LectureHorsBornes_EchoueSansToucherLaDestination) {
  const std::vector<std::uint8_t> octets = {1, 2, 3, 4};
  SourceMemoire source(octets);
  std::uint8_t dest[4] = {9, 9, 9, 9};
  EXPECT_TRUE(source.LireA(2, 2, dest));
  EXPECT_EQ(dest[0], 3);
  dest[0] = 9;
  EXPECT_FALSE(source.LireA(3, 2, dest));
  EXPECT_FALSE(source.LireA(std::numeric_limits<std::uint64_t>::max(), 2, dest));
  EXPECT_FALSE(source.LireA(1, std::numeric_limits<std::size_t>::max(), dest));
  EXPECT_EQ(dest[0], 9);
  EXPECT_TRUE(source.LireA(4, 0, dest));
}

TEST(SourceFichier, LitLaTeteEtAuDela) {
  DossierTemporaire dossier;
  Octets contenu;
  for (std::size_t i = 0; i < SourceFichier::kTailleTete + 100; ++i) contenu.U8(static_cast<std::uint8_t>(i * 7));
  const std::string chemin = dossier.Ecrire("grand.bin", contenu);

  SourceFichier source(chemin);
  ASSERT_TRUE(source.Ouvert());
  EXPECT_EQ(source.Taille(), contenu.size());
  std::uint8_t dest[8];
  // a range that straddles the end of the buffered head
  const std::uint64_t pos = SourceFichier::kTailleTete - 4;
  ASSERT_TRUE(source.LireA(pos, 8, dest));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(dest[i], contenu[pos + static_cast<std::size_t>(i)]);
  EXPECT_FALSE(source.LireA(contenu.size() - 4, 8, dest));
}

TEST(SourceFichier, FichierAbsentOuDossier_NonOuvert) {
  DossierTemporaire dossier;
  EXPECT_FALSE(SourceFichier(dossier.Dossier() + "absent.jpg").Ouvert());
  EXPECT_FALSE(SourceFichier(dossier.CreerDossier("sous.THM")).Ouvert());
  EXPECT_FALSE(EstFichierRegulier(dossier.Dossier() + "sous.THM"));
}

// The head is read block by block as reads reach it; whatever the order of the reads, each
// gives the file's bytes.
TEST(SourceFichier, LecturesDansLesBlocsDeLaTete_OctetsDuFichier) {
  DossierTemporaire dossier;
  Octets contenu;
  for (std::size_t i = 0; i < SourceFichier::kTailleTete * 2; ++i) contenu.U8(static_cast<std::uint8_t>(i * 13 + (i >> 9)));
  const std::string chemin = dossier.Ecrire("grand.bin", contenu);
  constexpr std::size_t kBloc = SourceFichier::kTailleBloc;
  const std::pair<std::uint64_t, std::size_t> lectures[] = {
      {3 * kBloc + 5, 10},           // a later block before the ones between
      {kBloc - 2, 4},                // across the first two blocks
      {0, 2},
      {SourceFichier::kTailleTete - 1, 2},  // the head's last byte and the next one
      {SourceFichier::kTailleTete + 7, 3},  // past the head
      {2 * kBloc, kBloc},
  };
  SourceFichier source(chemin);
  for (const auto& [position, n] : lectures) {
    std::vector<std::uint8_t> dest(n);
    ASSERT_TRUE(source.LireA(position, n, dest.data())) << position;
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(dest[i], contenu[position + i]) << position + i;
  }

  const std::string petit = dossier.Ecrire("petit.bin", Octets{1, 2, 3});
  SourceFichier court(petit);
  std::uint8_t dest[3] = {};
  EXPECT_TRUE(court.LireA(1, 2, dest));
  EXPECT_EQ(dest[1], 3);
  EXPECT_FALSE(court.LireA(2, 2, dest));
}

// A listing takes every entry that is not a folder: a fifo with an image's name must not
// make the opening wait for a writer.
TEST(SourceFichier, Fifo_NonOuvertSansAttendre) {
  DossierTemporaire dossier;
  const std::string chemin = dossier.Dossier() + "a.jpg";
  ASSERT_EQ(::mkfifo(chemin.c_str(), 0600), 0);
  EXPECT_FALSE(SourceFichier(chemin).Ouvert());
}
