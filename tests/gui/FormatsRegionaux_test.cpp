// The core's date formats by locale name follow the toolkit's, so that kolvo-report, which
// runs without it, writes the dates the window writes.

#include <gtest/gtest.h>
#include <QLocale>
#include <QString>

#include <set>
#include <string>

#include "ReglagesSysteme.h"
#include "systeme/FormatsRegionaux.h"

namespace {

void Comparer(const QString& nom, int& ecarts) {
  const TReglagesRegionaux fenetre = ReglagesDeLocale(QLocale(nom));
  const TFormatsDates commande = FormatsDeLocale(nom.toStdString());
  if (fenetre.formatDateCourte == commande.dateCourte && fenetre.formatHeureLongue == commande.heureLongue) return;
  if (++ecarts <= 10) {
    ADD_FAILURE() << nom.toStdString() << ": " << commande.dateCourte << " / " << commande.heureLongue
                  << " where the window has " << fenetre.formatDateCourte << " / " << fenetre.formatHeureLongue;
  }
}

}  // namespace

// Every locale of the toolkit under the names a system sets, each language alone, and every
// language with every territory, most of which have no data of their own.
TEST(FormatsRegionaux, MemesFormatsQueLaFenetre) {
  std::set<QString> langues;
  std::set<QString> territoires;
  int ecarts = 0;
  for (const QLocale& locale :
       QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
    if (locale.language() == QLocale::C) continue;
    langues.insert(QLocale::languageToCode(locale.language()));
    territoires.insert(QLocale::territoryToCode(locale.territory()));
    const QString nom = QLocale::languageToCode(locale.language()) + "_" + QLocale::territoryToCode(locale.territory());
    for (const char* suffixe : {"", ".UTF-8", "@euro"}) Comparer(nom + suffixe, ecarts);
  }
  ASSERT_GT(langues.size(), 100u);
  for (const QString& langue : langues) {
    Comparer(langue, ecarts);
    for (const QString& territoire : territoires) Comparer(langue + "_" + territoire, ecarts);
  }
  for (const char* nom : {"C", "C.UTF-8", "POSIX", "", "zz_ZZ"}) Comparer(nom, ecarts);
  EXPECT_EQ(ecarts, 0);
}
