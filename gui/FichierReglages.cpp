/*
 * Chooses the settings file's path and the starting folder, both depending first on whether a
 * desktop entry stands under the program's prefix. Settings stay beside the program or go to the
 * configuration folder, which is seeded from the neighbouring file when it has none. Names are
 * joined straight to the program's folder, hence its required final slash.
 */
#include "FichierReglages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <string_view>

#include "CheminsUtf8.h"
#include "DossierInscriptible.h"
#include "fichiers/RemplacementFichier.h"

namespace {

const QString kNomFichier = QStringLiteral("Kolvo.ini");

bool ProgrammeInstalle(const QString& dossierProgramme) {
  // From /usr/bin/ this looks in /usr/share/applications/.
  return QFileInfo::exists(dossierProgramme + QStringLiteral("../share/applications/" KOLVO_ID ".desktop"));
}

// The copy is a new file of the user's, writable whatever the mode of the one it comes from.
bool Copier(const QString& source, const QString& cible) {
  QFile f(source);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray octets = f.readAll();
  // readAll returns what it could read even after an error; without this test a truncated file
  // could be saved as the copy.
  if (f.error() != QFile::NoError) return false;
  return RemplacerFichier(CheminOctets(cible),
                          std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
}

}  // namespace

QString FichierReglages(const QString& dossierProgramme) {
  const QString aCote = dossierProgramme + kNomFichier;
  if (!ProgrammeInstalle(dossierProgramme) && DossierInscriptible(dossierProgramme)) return aCote;

  const QString dossier = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  QDir().mkpath(dossier);
  const QString copie = dossier + QLatin1Char('/') + kNomFichier;
  // An existing copy is never overwritten; with no file on either side, the path returned names
  // one not yet made.
  if (!QFileInfo::exists(copie) && QFileInfo(aCote).isFile() && !Copier(aCote, copie)) return aCote;
  return copie;
}

QString DossierDeDepart(const QString& dossierProgramme) {
  if (!ProgrammeInstalle(dossierProgramme)) return dossierProgramme;
  QString dossier = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (dossier.isEmpty() || !QFileInfo(dossier).isDir()) dossier = QDir::homePath();
  return dossier.endsWith(QLatin1Char('/')) ? dossier : dossier + QLatin1Char('/');
}
