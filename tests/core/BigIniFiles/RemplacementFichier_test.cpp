/*
 * Checks that RemplacerFichier, called directly or through TBigIniFile::UpdateFile, swaps a file's
 * content as a whole or leaves the old one in place. The tests prepare a temporary folder, run one
 * replacement, then look at the target's bytes, its rights or link, and the number of entries in
 * the folder, where a leftover temporary file would show.
 */
#include "BigIniFiles/RemplacementFichier.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "BigIniFiles/BigIniFiles.h"
#include "DossierTemporaire.h"

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

namespace fs = std::filesystem;

namespace {

std::string Contenu(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Counts the direct entries of the folder, without going into subfolders.
int NombreDEntrees(const fs::path& dossier) {
  return static_cast<int>(std::distance(fs::directory_iterator(dossier), fs::directory_iterator()));
}

}  // namespace

#ifndef _WIN32
// A disk that fills up in the middle of a save must not cut the settings the user had.
TEST(RemplacerFichier, DisquePleinEnCoursDEcriture_AncienFichierIntact) {
  DossierTemporaire dossier;
  const std::string ancien = "[GENERAL]\r\ncDossier=/photos/\r\n";
  const std::string chemin = dossier.Ecrire("Kolvo.ini", ancien);
  TBigIniFile ini(chemin);
  ini.AutoSave = false;
  for (int i = 0; i < 200; ++i) ini.WriteInteger("GENERAL", "n" + std::to_string(i), i);

  // a file size limit makes the write fail part-way, as a full disk would
  rlimit limite{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limite), 0);
  // Only the soft limit drops to 16 bytes. The hard limit stays, because an unprivileged process
  // could not raise it again afterwards.
  const rlimit reduite{16, limite.rlim_max};
  // By default SIGXFSZ ends the process; once it is ignored, the write returns an error that the
  // save can report.
  const auto signalAvant = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &reduite), 0);
  const bool sauve = ini.UpdateFile();
  // The limit covers the whole process, so it is lifted before the checks, which may themselves
  // write to a file.
  setrlimit(RLIMIT_FSIZE, &limite);
  std::signal(SIGXFSZ, signalAvant);

  EXPECT_FALSE(sauve);
  EXPECT_EQ(Contenu(chemin), ancien);
  EXPECT_EQ(NombreDEntrees(dossier.Chemin()), 1);  // no temporary file left behind
  // 202 lines are the header, cDossier and the 200 new keys: the failed save lost nothing in
  // memory, so the next one can succeed.
  EXPECT_EQ(ini.Lines().size(), 202u);
  EXPECT_TRUE(ini.UpdateFile());
  EXPECT_EQ(TBigIniFile(chemin).ReadInteger("GENERAL", "n199", -1), 199);
}
#endif

TEST(RemplacerFichier, RenommageRefuse_CibleIntacteEtTemporaireRetire) {
  DossierTemporaire dossier;
  // The target is a folder with a file in it, which a rename cannot replace by a file.
  dossier.Ecrire("Kolvo.ini/dedans.txt", "garde");
  EXPECT_FALSE(RemplacerFichier(dossier.Dossier() + "Kolvo.ini", "nouveau"));
  EXPECT_EQ(Contenu(dossier.Chemin() / "Kolvo.ini" / "dedans.txt"), "garde");
  EXPECT_EQ(NombreDEntrees(dossier.Chemin()), 1);
}

TEST(RemplacerFichier, TemporaireLaisseParUnArret_NeGenePas) {
  DossierTemporaire dossier;
  const std::string chemin = dossier.Ecrire("Kolvo.ini", "ancien");
  // A leftover with a temporary file's kind of name must not block the next save.
  dossier.Ecrire("Kolvo.ini.tmp-00000000", "reste d'une sauvegarde interrompue");
  EXPECT_TRUE(RemplacerFichier(chemin, "nouveau"));
  EXPECT_EQ(Contenu(chemin), "nouveau");
}

TEST(RemplacerFichier, GardeLesDroitsDuFichier) {
  DossierTemporaire dossier;
  const std::string chemin = dossier.Ecrire("Kolvo.ini", "ancien");
  // The new content arrives in another file, so the rights of the old one must be carried over to
  // it.
  fs::permissions(chemin, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(RemplacerFichier(chemin, "nouveau"));
  EXPECT_EQ(fs::status(chemin).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(RemplacerFichier, LienSymbolique_RemplaceLaCibleEtGardeLeLien) {
  DossierTemporaire dossier;
  const std::string cible = dossier.Ecrire("reglages/vrai.ini", "ancien");
  const fs::path lien = dossier.Chemin() / "Kolvo.ini";
  fs::create_symlink(cible, lien);
  // Renaming over the link's own path would replace the link, so the link has to be followed to
  // its file first.
  ASSERT_TRUE(RemplacerFichier(lien.string(), "nouveau"));
  EXPECT_TRUE(fs::is_symlink(lien));
  EXPECT_EQ(Contenu(cible), "nouveau");
}
