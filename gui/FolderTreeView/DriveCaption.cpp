/*
 * Builds a drive root's caption from its mount point, adding the serial number and label only when
 * the volume is readable. A missing part drops out together with its punctuation.
 */
#include "DriveCaption.h"

#include "RacinesSysteme.h"

namespace {

// Upper-case hexadecimal without leading zeros: 1A2B0C3D gives 1A2B-C3D.
QString TexteSerie(quint32 serie) {
  const quint32 haut = serie >> 16;
  const quint32 bas = serie & 0xFFFF;
  // A zero half counts as no serial: 1A2B0000 gives empty text, not 1A2B-0.
  if (haut == 0 || bas == 0) return {};
  return QString::number(haut, 16).toUpper() + u'-' + QString::number(bas, 16).toUpper();
}

}  // namespace

QString DriveCaption(const TVolume& volume) {
  const QString lecteur = u'(' + volume.PointMontage + u')';
  if (!volume.Lisible) return lecteur;

  // An absent serial and one refused by TexteSerie both become empty text, so the cases below test
  // only for emptiness.
  const QString serie = volume.NumeroSerie ? TexteSerie(*volume.NumeroSerie) : QString();
  const QString etiquette = volume.Etiquette;
  if (!serie.isEmpty() && !etiquette.isEmpty())
    return lecteur + u' ' + serie + QStringLiteral(" - \"") + etiquette + u'"';
  if (!serie.isEmpty()) return lecteur + u' ' + serie;
  if (!etiquette.isEmpty()) return lecteur + QStringLiteral(" \"") + etiquette + u'"';
  return lecteur;
}
