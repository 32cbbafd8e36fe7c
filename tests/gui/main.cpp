// The widget tests run inside one QApplication, on the offscreen platform unless told
// otherwise, with the program's tool-tips.
#include <QApplication>
#include <gtest/gtest.h>

#include "MarkupHint/FiltreBulles.h"
#include "Traduction.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication application(argc, argv);
  InstallerTraductionFrancaise(application);
  TFiltreBulles bulles(application);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
