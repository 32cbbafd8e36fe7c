#include "ReglagesSysteme.h"

#include <QLocale>
#include <QString>

namespace {

// Removes the time-zone fields ("t" to "tttt", outside quoted text) and the blanks they
// leave behind.
QString SansFuseauHoraire(const QString& format) {
  QString resultat;
  bool dansCitation = false;
  for (const QChar c : format) {
    if (c == u'\'') dansCitation = !dansCitation;
    if (!dansCitation && c == u't') continue;
    resultat.append(c);
  }
  return resultat.simplified();
}

}  // namespace

TReglagesRegionaux ReglagesDeLocale(const QLocale& locale) {
  TReglagesRegionaux reglages;
  reglages.separateurDecimal = locale.decimalPoint().toStdString();
  reglages.formatDateCourte = locale.dateFormat(QLocale::ShortFormat).toStdString();
  reglages.formatHeureLongue = SansFuseauHoraire(locale.timeFormat(QLocale::LongFormat)).toStdString();
  return reglages;
}

TReglagesRegionaux ReglagesSysteme() { return ReglagesDeLocale(QLocale::system()); }
