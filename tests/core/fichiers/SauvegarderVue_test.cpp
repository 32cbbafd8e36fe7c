/*
 * Checks that a save replaces its target whole or not at all. One test makes the writer itself
 * give up, then saves a real report over the same target; the other fills a tiny tmpfs. Both
 * compare the target's bytes and count the directory's entries afterwards.
 */
#include "fichiers/SauvegarderVue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DossierTemporaire.h"
#include "RapportEssai.h"
#include "fichiers/RemplacementFichier.h"
#include "report/ConstruireRapport.h"
#include "report/EcrireTexte.h"

#ifndef _WIN32
#include <sys/mount.h>
#endif

namespace {

// An unreadable file gives an empty string, so a lost target shows up as a mismatch.
std::string LireFichier(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A write that fails half-way, a full device, a target that may not be replaced: the former
// file stays whole and the system's text is given.
TEST(Sauvegarde, EcritureRatee_AncienFichierEntier) {
  DossierTemporaire dossier;
  const std::string cible = dossier.Ecrire("r.txt", "ancien contenu\n");
  // The stream is still good here: returning false is enough to abandon the replacement.
  const std::error_code erreur = RemplacerPar(cible, [](std::ostream& sortie) {
    sortie << "moitié";
    return false;
  });
  EXPECT_TRUE(erreur);
  EXPECT_EQ(LireFichier(cible), "ancien contenu\n");
  // One entry, the target: no partial file remains beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dossier.Chemin()), {}), 1);

  const auto rapport = RapportEssai(3);
  ASSERT_FALSE(SauvegarderVue(*rapport, EModeVue::kBrut, cible));
  std::ostringstream texte;
  EcrireTexte(texte, *rapport);
  EXPECT_EQ(LireFichier(cible), texte.str());
}

TEST(Sauvegarde, PeripheriquePlein_AncienFichierEntier) {
#ifdef _WIN32
  GTEST_SKIP() << "mounting a small file system is a Linux test";
#else
  DossierTemporaire dossier;
  const std::string petit = dossier.CreerDossier("petit");
  if (::mount("tmpfs", petit.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
  }
  // Joined without a separator, so petit must end with one for the file to land inside the mount.
  const std::string cible = petit + "r.rtf";
  { std::ofstream(cible) << "ancien"; }
  const auto rapport = RapportEssai(500);  // far more than 64 KiB of RTF
  const std::error_code erreur = SauvegarderVue(*rapport, EModeVue::kFormate, cible);
  // Comparing error codes also compares categories, so ENOSPC must come back in the generic one.
  // EXPECT lets a failed check still reach the umount.
  EXPECT_EQ(erreur, std::make_error_code(std::errc::no_space_on_device));
  EXPECT_FALSE(erreur.message().empty());
  EXPECT_EQ(LireFichier(cible), "ancien");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(petit), {}), 1);
  ::umount(petit.c_str());
#endif
}

}  // namespace
