#include "FichierReglages.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

bool ProgrammeInstalle(const QString& dossierProgramme) {
  return QFileInfo::exists(dossierProgramme +
                           QStringLiteral("../share/applications/" KOLVO_ID ".desktop"));
}

}  // namespace

QString FichierReglages(const QString& dossierProgramme) {
  if (QFileInfo(dossierProgramme).isWritable() && !ProgrammeInstalle(dossierProgramme)) {
    return dossierProgramme + QStringLiteral("Kolvo.ini");
  }
  const QString dossier = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  QDir().mkpath(dossier);
  return dossier + QStringLiteral("/Kolvo.ini");
}

QString DossierDeDepart(const QString& dossierProgramme) {
  if (!ProgrammeInstalle(dossierProgramme)) return dossierProgramme;
  QString dossier = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (dossier.isEmpty() || !QFileInfo(dossier).isDir()) dossier = QDir::homePath();
  return dossier.endsWith(QLatin1Char('/')) ? dossier : dossier + QLatin1Char('/');
}
