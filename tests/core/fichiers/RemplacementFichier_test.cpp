/*
 * Checks the replacement of a file through a temporary one, both by the single call
 * RemplacerFichier and by the steps of TRemplacementFichier: construct, test Ouvert, write to
 * Flux, then Valider. Until Valider succeeds the target keeps its old bytes, and an object
 * destroyed without it removes its temporary file. Refusals are read from Erreur as system error
 * codes. Temporary folders hold the files, and counting their entries reveals anything left
 * behind.
 */
#include "fichiers/RemplacementFichier.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "BigIniFiles/BigIniFiles.h"
#include "DossierTemporaire.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <csignal>
#endif

namespace fs = std::filesystem;

namespace {

std::string Contenu(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Subfolders count as one entry, and a temporary file beside the target adds one.
int NombreDEntrees(const fs::path& dossier) {
  return static_cast<int>(std::distance(fs::directory_iterator(dossier), fs::directory_iterator()));
}

}  // namespace

// A disk that fills up in the middle of a save must not cut the settings the user had.
TEST(RemplacerFichier, DisquePleinEnCoursDEcriture_AncienFichierIntact) {
#ifdef _WIN32
  // The skip returns from the test, and the preprocessor keeps the POSIX calls out of the Windows
  // build.
  GTEST_SKIP() << "Windows has no limit on a file's size to make a write fail part-way";
#else
  DossierTemporaire dossier;
  const std::string ancien = "[GENERAL]\r\ncDossier=/photos/\r\n";
  const std::string chemin = dossier.Ecrire("Kolvo.ini", ancien);
  TBigIniFile ini(chemin);
  ini.AutoSave = false;
  for (int i = 0; i < 200; ++i) ini.WriteInteger("GENERAL", "n" + std::to_string(i), i);

  // a file size limit makes the write fail part-way, as a full disk would
  rlimit limite{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limite), 0);
  // The soft limit alone is lowered, so that the saved value can be put back without privileges.
  const rlimit reduite{16, limite.rlim_max};
  // Without this the signal would end the test program instead of letting the write fail with an
  // error.
  const auto signalAvant = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &reduite), 0);
  const bool sauve = ini.UpdateFile();
  setrlimit(RLIMIT_FSIZE, &limite);
  std::signal(SIGXFSZ, signalAvant);

  EXPECT_FALSE(sauve);
  EXPECT_EQ(Contenu(chemin), ancien);
  EXPECT_EQ(NombreDEntrees(dossier.Chemin()), 1);  // no temporary file left behind
  // The header, cDossier and 200 keys are still in memory, which lets the save below succeed once
  // the limit is lifted.
  EXPECT_EQ(ini.Lines().size(), 202u);
  EXPECT_TRUE(ini.UpdateFile());
  EXPECT_EQ(TBigIniFile(chemin).ReadInteger("GENERAL", "n199", -1), 199);
#endif
}

TEST(RemplacerFichier, RenommageRefuse_CibleIntacteEtTemporaireRetire) {
  DossierTemporaire dossier;
  dossier.Ecrire("Kolvo.ini/dedans.txt", "garde");
  EXPECT_FALSE(RemplacerFichier(dossier.Dossier() + "Kolvo.ini", "nouveau"));
  EXPECT_EQ(Contenu(dossier.Chemin() / "Kolvo.ini" / "dedans.txt"), "garde");
  EXPECT_EQ(NombreDEntrees(dossier.Chemin()), 1);
}

TEST(RemplacerFichier, TemporaireLaisseParUnArret_NeGenePas) {
  DossierTemporaire dossier;
  const std::string chemin = dossier.Ecrire("Kolvo.ini", "ancien");
  dossier.Ecrire("Kolvo.ini.tmp-00000000", "reste d'une sauvegarde interrompue");
  EXPECT_TRUE(RemplacerFichier(chemin, "nouveau"));
  EXPECT_EQ(Contenu(chemin), "nouveau");
}

TEST(RemplacerFichier, GardeLesDroitsDuFichier) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows keeps no POSIX rights, only a read-only attribute";
#else
  DossierTemporaire dossier;
  const std::string chemin = dossier.Ecrire("Kolvo.ini", "ancien");
  fs::permissions(chemin, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(RemplacerFichier(chemin, "nouveau"));
  EXPECT_EQ(fs::status(chemin).permissions(), fs::perms::owner_read | fs::perms::owner_write);
#endif
}

TEST(RemplacerFichier, LienSymbolique_RemplaceLaCibleEtGardeLeLien) {
#ifdef _WIN32
  GTEST_SKIP() << "mingw's C++ library makes no symbolic links";
#else
  DossierTemporaire dossier;
  const std::string cible = dossier.Ecrire("reglages/vrai.ini", "ancien");
  const fs::path lien = dossier.Chemin() / "Kolvo.ini";
  fs::create_symlink(cible, lien);
  ASSERT_TRUE(RemplacerFichier(lien.string(), "nouveau"));
  EXPECT_TRUE(fs::is_symlink(lien));
  EXPECT_EQ(Contenu(cible), "nouveau");
#endif
}

// A link whose file does not exist yet has it made where it points, relative to the link's
// own folder, through a chain of links; the links stay links.
TEST(RemplacerFichier, LienSansCible_FichierCreeOuIlMene) {
#ifdef _WIN32
  GTEST_SKIP() << "mingw's C++ library makes no symbolic links";
#else
  DossierTemporaire dossier;
  dossier.CreerDossier("reglages");
  dossier.CreerDossier("liens");
  // The link's text is resolved from "liens", its own folder, and leads to reglages/nouveau.ini.
  // Resolved from the working directory or from the outer folder it would lead elsewhere.
  fs::create_symlink("../reglages/nouveau.ini", dossier.Chemin() / "liens/relatif.ini");
  fs::create_symlink(dossier.Chemin() / "liens/relatif.ini", dossier.Chemin() / "chaine.ini");
  for (const char* lien : {"liens/relatif.ini", "chaine.ini"}) {
    SCOPED_TRACE(lien);
    // Both passes must start without the target. On the first there is nothing to remove, which
    // fs::remove reports by returning false, not by an error.
    fs::remove(dossier.Chemin() / "reglages/nouveau.ini");
    // The link's name serves as the content, so the second pass cannot succeed on what the first
    // one wrote.
    ASSERT_TRUE(RemplacerFichier((dossier.Chemin() / lien).string(), lien));
    EXPECT_TRUE(fs::is_symlink(dossier.Chemin() / lien));
    EXPECT_EQ(Contenu((dossier.Chemin() / "reglages/nouveau.ini").string()), lien);
  }
#endif
}

TEST(RemplacerFichier, BoucleDeLiens_RefuseeSansRienEcrire) {
#ifdef _WIN32
  GTEST_SKIP() << "mingw's C++ library makes no symbolic links";
#else
  DossierTemporaire dossier;
  // A link may be created before its target exists, which is how the two can point at each other.
  fs::create_symlink(dossier.Chemin() / "b", dossier.Chemin() / "a");
  fs::create_symlink(dossier.Chemin() / "a", dossier.Chemin() / "b");
  TRemplacementFichier remplacement((dossier.Chemin() / "a").string());
  EXPECT_FALSE(remplacement.Ouvert());
  EXPECT_EQ(remplacement.Erreur(), std::errc::too_many_symbolic_link_levels);
  EXPECT_TRUE(fs::is_symlink(dossier.Chemin() / "a"));
  // Only the two links remain: the loop is detected before any temporary file is left in the
  // folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dossier.Chemin()), fs::directory_iterator()), 2);
#endif
}

// The content is written in pieces larger than the stream's buffer and reaches the target
// only when validated.
TEST(TRemplacementFichier, FluxEnPlusieursMorceaux_CibleRemplaceeAuMomentDeValider) {
  DossierTemporaire dossier;
  const std::string chemin = dossier.Ecrire("rapport.txt", "ancien");
  std::string attendu;
  TRemplacementFichier remplacement(chemin);
  ASSERT_TRUE(remplacement.Ouvert());
  // The line lengths vary with i % 97, so the pieces do not fall on regular boundaries of the
  // buffer. The whole comes to 175,576 bytes with the final "!", above the 131,072 asked for
  // below.
  for (int i = 0; i < 3000; ++i) {
    const std::string ligne = "ligne " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), 'x') + '\n';
    remplacement.Flux() << ligne;
    attendu += ligne;
  }
  // A single last byte can still be waiting in the buffer, and Valider has to flush it before the
  // target is replaced.
  remplacement.Flux().put('!');
  attendu += '!';
  ASSERT_GT(attendu.size(), 128u * 1024u);
  // Far more than one buffer has been written by now, yet the target still shows its old content.
  EXPECT_EQ(Contenu(chemin), "ancien");
  ASSERT_TRUE(remplacement.Valider());
  EXPECT_FALSE(remplacement.Erreur());
  EXPECT_EQ(Contenu(chemin), attendu);
  EXPECT_EQ(NombreDEntrees(dossier.Chemin()), 1);
}

TEST(TRemplacementFichier, SansValider_CibleIntacteEtTemporaireRetire) {
  DossierTemporaire dossier;
  const std::string chemin = dossier.Ecrire("rapport.txt", "ancien");
  {
    TRemplacementFichier remplacement(chemin);
    ASSERT_TRUE(remplacement.Ouvert());
    remplacement.Flux() << "à moitié";
    // The two entries are the target and the temporary file, which sits in the same folder, so the
    // final rename stays within one file system.
    EXPECT_EQ(NombreDEntrees(dossier.Chemin()), 2);
  }
  EXPECT_EQ(Contenu(chemin), "ancien");
  EXPECT_EQ(NombreDEntrees(dossier.Chemin()), 1);
}

// A name beyond ASCII names that very file, wherever the system's narrow encoding is not UTF-8.
TEST(TRemplacementFichier, NomNonAscii_CeFichierRemplace) {
  DossierTemporaire dossier;
  const std::string chemin = dossier.Ecrire("réglages été.ini", "ancien");
  ASSERT_TRUE(RemplacerFichier(chemin, "nouveau"));
  // RemplacerFichier takes the path as UTF-8. The check converts it explicitly, because a path
  // built from a narrow string would use the system's encoding on Windows.
  EXPECT_EQ(Contenu(CheminDepuisUtf8(chemin)), "nouveau");
  EXPECT_EQ(NombreDEntrees(dossier.Chemin()), 1);
}

TEST(TRemplacementFichier, NouveauFichier_Cree) {
  DossierTemporaire dossier;
  const std::string chemin = dossier.Dossier() + "nouveau.txt";
  // A target that does not exist is accepted as long as its folder does.
  TRemplacementFichier remplacement(chemin);
  ASSERT_TRUE(remplacement.Ouvert());
  remplacement.Flux() << "contenu";
  ASSERT_TRUE(remplacement.Valider());
  EXPECT_EQ(Contenu(chemin), "contenu");
}

// A target that cannot be replaced is refused before anything is written, with the system's
// reason, and leaves nothing behind.
TEST(TRemplacementFichier, CibleImpossible_RefuseeDesLaConstruction) {
  DossierTemporaire dossier;
  const std::string protege = dossier.Ecrire("protege.ini", "garde");
  fs::permissions(protege, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The path returned here ends with a separator, which the case below cuts off so that the target
  // names the folder itself as if it were a file.
  const std::string unDossier = dossier.CreerDossier("un dossier");
  struct Cas {
    std::string chemin;
    std::errc attendue;
  };
  // On POSIX a rename asks for rights on the folder, not on the file, so a read-only target has to
  // be detected separately. The three cases cover a protected file, a folder and a missing parent
  // folder.
  const Cas cas[] = {
      {protege, std::errc::permission_denied},
      {unDossier.substr(0, unDossier.size() - 1), std::errc::is_a_directory},
      {dossier.Dossier() + "absent/rapport.txt", std::errc::no_such_file_or_directory},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.chemin);
    TRemplacementFichier remplacement(c.chemin);
    EXPECT_FALSE(remplacement.Ouvert());
    EXPECT_EQ(remplacement.Erreur(), c.attendue);
    // Writing after a refusal is allowed: the stream is in a failed state and the text is lost.
    remplacement.Flux() << "perdu";
    EXPECT_FALSE(remplacement.Flux());
    EXPECT_FALSE(remplacement.Valider());
    // The later failures of the stream and of Valider must not overwrite the first reason.
    EXPECT_EQ(remplacement.Erreur(), c.attendue);
  }
  EXPECT_EQ(Contenu(protege), "garde");
  // The two entries are protege.ini and the folder made above.
  EXPECT_EQ(NombreDEntrees(dossier.Chemin()), 2);
}

// A user who protects Kolvo.ini to freeze the settings expects it unchanged; the failure is
// swallowed as any other failed save.
TEST(TRemplacementFichier, KolvoIniProtege_PasRemplace) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows keeps no POSIX rights, only a read-only attribute";
#else
  DossierTemporaire dossier;
  const std::string ancien = "[GENERAL]\r\ncDossier=/photos/\r\n";
  const std::string chemin = dossier.Ecrire("Kolvo.ini", ancien);
  const auto lecture = fs::perms::owner_read | fs::perms::group_read;
  fs::permissions(chemin, lecture);
  TBigIniFile ini(chemin);
  // AutoSave is on, so a save is tried and fails here without a report. The explicit UpdateFile
  // below is what returns the failure.
  ini.WriteString("GENERAL", "cDossier", "/ailleurs/");
  EXPECT_FALSE(ini.UpdateFile());
  // Memory keeps the new value for this session while the disk keeps the old one.
  EXPECT_EQ(ini.ReadString("GENERAL", "cDossier", ""), "/ailleurs/");
  EXPECT_EQ(Contenu(chemin), ancien);
  EXPECT_EQ(fs::status(chemin).permissions(), lecture);
  EXPECT_EQ(NombreDEntrees(dossier.Chemin()), 1);
#endif
}

TEST(TRemplacementFichier, CibleProtegeePendantLEcriture_PasRemplacee) {
  DossierTemporaire dossier;
  const std::string chemin = dossier.Ecrire("rapport.txt", "ancien");
  TRemplacementFichier remplacement(chemin);
  ASSERT_TRUE(remplacement.Ouvert());
  remplacement.Flux() << "nouveau";
  // The target loses its write permission after the object was opened, so the check made at
  // construction is out of date and Valider has to make it again before the rename.
  fs::permissions(chemin, fs::perms::owner_read);
  EXPECT_FALSE(remplacement.Valider());
  EXPECT_EQ(remplacement.Erreur(), std::errc::permission_denied);
  EXPECT_EQ(Contenu(chemin), "ancien");
  // The refused validation must also have removed the temporary file; the object is still alive at
  // this point.
  EXPECT_EQ(NombreDEntrees(dossier.Chemin()), 1);
}

// A write that fails part-way is reported with the system's reason at validation.
TEST(TRemplacementFichier, EcritureInterrompue_RaisonDuSysteme) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no limit on a file's size to make a write fail part-way";
#else
  DossierTemporaire dossier;
  const std::string chemin = dossier.Ecrire("rapport.txt", "ancien");
  rlimit limite{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limite), 0);
  const rlimit reduite{16, limite.rlim_max};
  const auto signalAvant = std::signal(SIGXFSZ, SIG_IGN);
  bool valide = true;
  std::error_code erreur;
  {
    TRemplacementFichier remplacement(chemin);
    // Opening comes before the limit is lowered, so the failure belongs to the write and not to
    // the creation of the temporary file.
    ASSERT_TRUE(remplacement.Ouvert());
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &reduite), 0);
    // 100,000 bytes against a limit of 16: the system accepts the start and refuses the rest with
    // "file too large".
    remplacement.Flux() << std::string(100000, 'a');
    valide = remplacement.Valider();
    setrlimit(RLIMIT_FSIZE, &limite);
    // The error is copied because the object ends with this block, and the folder is counted only
    // after its destruction.
    erreur = remplacement.Erreur();
  }
  // The former handler comes back only after the limit is lifted, so no write can raise the signal
  // in between.
  std::signal(SIGXFSZ, signalAvant);
  EXPECT_FALSE(valide);
  EXPECT_EQ(erreur, std::errc::file_too_large);
  EXPECT_EQ(Contenu(chemin), "ancien");
  EXPECT_EQ(NombreDEntrees(dossier.Chemin()), 1);
#endif
}
