#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include "ImpressionQt.h"

// The test program installs the French translations as the program does: Qt's own
// buttons and menus must speak French.
TEST(TraductionFrancaise, BoutonsEtMenusDeQtEnFrancais) {
  EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("Cop&ier"));
  QDialogButtonBox boutons(QDialogButtonBox::Cancel);
  EXPECT_EQ(boutons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));
}
