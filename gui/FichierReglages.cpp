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
