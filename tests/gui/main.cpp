// The widget tests run inside one QApplication, on the offscreen platform unless told
// otherwise, with the program's tool-tips. Its screen is made larger than the window's
// 800 × 600 restore size, so that a maximised window really changes size, as on a desktop.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "MarkupHint/FiltreBulles.h"
#include "Traduction.h"

namespace {

// The offscreen platform reads its screens from a JSON file named in its options.
QByteArray PlateformeHorsEcran(const QTemporaryDir& dossier) {
  const QString chemin = dossier.filePath(QStringLiteral("ecrans.json"));
  QFile config(chemin);
  if (!config.open(QIODevice::WriteOnly)) return "offscreen";
  config.write(R"({"screens": [{"name": "ecran", "x": 0, "y": 0, "width": 1920, "height": 1080}]})");
  config.close();
  return "offscreen:configfile=" + QFile::encodeName(chemin);
}

}  // namespace

int main(int argc, char** argv) {
  const QTemporaryDir dossier;
  const QByteArray demandee = qgetenv("QT_QPA_PLATFORM");
  if (demandee.isEmpty() || demandee == "offscreen") qputenv("QT_QPA_PLATFORM", PlateformeHorsEcran(dossier));
  QApplication application(argc, argv);
  InstallerTraductionFrancaise(application);
  TFiltreBulles bulles(application);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
