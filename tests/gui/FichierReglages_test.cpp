#include "FichierReglages.h"

#include <gtest/gtest.h>
#include <QStandardPaths>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "DossierTemporaire.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string Lire(const QString& chemin) {
  std::ifstream f(chemin.toStdString(), std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The user's configuration folder in a temporary folder, for the time of one test.
class FichierReglagesTest : public ::testing::Test {
protected:
  DossierTemporaire dossier;
  const std::string configuration = dossier.CreerDossier("configuration");
  QByteArray ancienne = qgetenv("XDG_CONFIG_HOME");

  void SetUp() override {
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(configuration));
    QStandardPaths::setTestModeEnabled(false);
  }
  void TearDown() override {
    if (ancienne.isEmpty()) {
      qunsetenv("XDG_CONFIG_HOME");
    } else {
      qputenv("XDG_CONFIG_HOME", ancienne);
    }
  }
  QString DansLaConfiguration() const {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/Kolvo.ini");
  }
};

}  // namespace

TEST_F(FichierReglagesTest, DossierModifiable_AcoteDuProgramme) {
  const std::string programme = dossier.CreerDossier("construit");
  EXPECT_EQ(FichierReglages(Q(programme)), Q(programme + "Kolvo.ini"));
}

TEST_F(FichierReglagesTest, ProgrammeInstalle_DossierDeConfiguration_MemeModifiable) {
  // the tree that cmake --install and the package lay down, writable here as for the superuser
  const std::string programme = dossier.CreerDossier("usr/bin");
  dossier.Ecrire("usr/share/applications/" KOLVO_ID ".desktop", "[Desktop Entry]\n");
  const QString fichier = FichierReglages(Q(programme));
  EXPECT_EQ(fichier, DansLaConfiguration());
  EXPECT_TRUE(fichier.startsWith(Q(configuration)));
  // the folder is made, so that the file can be written at close
  EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(fichier.toStdString()).parent_path()));
}

TEST_F(FichierReglagesTest, DossierProtege_DossierDeConfiguration) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes in every folder";
  const std::string programme = dossier.CreerDossier("protege");
  std::filesystem::permissions(programme, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const QString fichier = FichierReglages(Q(programme));
  std::filesystem::permissions(programme, std::filesystem::perms::owner_all);
  EXPECT_EQ(fichier, DansLaConfiguration());
}

// The first start of an installed program opens on the user's pictures, as XDG names them,
// or on the home folder when that folder does not exist; a program run from its build
// folder keeps its own.
TEST_F(FichierReglagesTest, DossierDeDepart_ImagesDeLUtilisateurSiInstalle) {
  const std::string maison = dossier.CreerDossier("maison");
  const QByteArray ancienneMaison = qgetenv("HOME");
  qputenv("HOME", QByteArray::fromStdString(maison));
  const std::string installe = dossier.CreerDossier("usr/bin");
  dossier.Ecrire("usr/share/applications/" KOLVO_ID ".desktop", "[Desktop Entry]\n");
  const std::string construit = dossier.CreerDossier("construit");
  dossier.Ecrire("configuration/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Mes photos\"\n");

  EXPECT_EQ(DossierDeDepart(Q(construit)), Q(construit));
  EXPECT_EQ(DossierDeDepart(Q(installe)), Q(maison));  // "Mes photos" is not there yet
  dossier.CreerDossier("maison/Mes photos");
  EXPECT_EQ(DossierDeDepart(Q(installe)), Q(maison + "Mes photos/"));
  qputenv("HOME", ancienneMaison);
}

// Settings beside a program that may not write there are carried on in the configuration
// folder, every line kept; the file beside the program stays as it was, and once the copy
// exists it is the one read.
TEST_F(FichierReglagesTest, KolvoIniACoteNonModifiable_CopieDansLaConfigurationPuisLue) {
  const std::string programme = dossier.CreerDossier("usr/bin");
  dossier.Ecrire("usr/share/applications/" KOLVO_ID ".desktop", "[Desktop Entry]\n");
  const std::string contenu = "; les miens\r\n[GENERAL]\r\ncDossier=/photos/\r\nnWidth_Main=900\r\n";
  const std::string aCote = dossier.Ecrire("usr/bin/Kolvo.ini", contenu);
  std::filesystem::permissions(aCote, std::filesystem::perms::owner_read);

  const QString fichier = FichierReglages(Q(programme));
  EXPECT_EQ(fichier, DansLaConfiguration());
  EXPECT_EQ(Lire(fichier), contenu);
  // the copy is the user's to write
  EXPECT_TRUE((std::filesystem::status(fichier.toStdString()).permissions() & std::filesystem::perms::owner_write) !=
              std::filesystem::perms::none);

  std::ofstream(fichier.toStdString(), std::ios::binary) << "[GENERAL]\r\ncDossier=/plus-tard/\r\n";
  EXPECT_EQ(FichierReglages(Q(programme)), DansLaConfiguration());
  EXPECT_EQ(Lire(fichier), "[GENERAL]\r\ncDossier=/plus-tard/\r\n");
  EXPECT_EQ(Lire(Q(aCote)), contenu);
}
