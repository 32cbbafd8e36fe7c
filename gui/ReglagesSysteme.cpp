/*
 * Fills the core's regional settings from a QLocale, as UTF-8 strings. The long time format first
 * goes through SansFuseauHoraire, which drops its time-zone letters. Day and month names are
 * stored from index 0, while Qt numbers both from 1.
 */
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
    // The quotes stay in the result, so quoted text keeps its letters t. A doubled quote flips the
    // flag twice and leaves it as it was.
    if (c == u'\'') dansCitation = !dansCitation;
    if (!dansCitation && c == u't') continue;
    resultat.append(c);
  }
  // "HH:mm:ss tttt" has become "HH:mm:ss " here and loses its last blank. Runs of blanks inside
  // the format shrink to one as well.
  return resultat.simplified();
}

}  // namespace

TReglagesRegionaux ReglagesDeLocale(const QLocale& locale) {
  TReglagesRegionaux reglages;
  reglages.separateurDecimal = locale.decimalPoint().toStdString();
  reglages.formatDateCourte = locale.dateFormat(QLocale::ShortFormat).toStdString();
  reglages.formatHeureLongue = SansFuseauHoraire(locale.timeFormat(QLocale::LongFormat)).toStdString();
  // Qt counts weekdays from Monday (1) to Sunday (7); the core from Sunday (0)
  for (int jour = 0; jour < 7; ++jour) {
    const int jourQt = jour == 0 ? 7 : jour;
    reglages.nomsJoursCourts[static_cast<std::size_t>(jour)] =
        locale.dayName(jourQt, QLocale::ShortFormat).toStdString();
    reglages.nomsJoursLongs[static_cast<std::size_t>(jour)] = locale.dayName(jourQt, QLocale::LongFormat).toStdString();
  }
  for (int mois = 1; mois <= 12; ++mois) {
    reglages.nomsMoisCourts[static_cast<std::size_t>(mois - 1)] =
        locale.monthName(mois, QLocale::ShortFormat).toStdString();
    reglages.nomsMoisLongs[static_cast<std::size_t>(mois - 1)] =
        locale.monthName(mois, QLocale::LongFormat).toStdString();
  }
  return reglages;
}
