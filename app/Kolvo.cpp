// The program Kolvo: its main window, until the window closes.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <exception>

#include "Traduction.h"
#include "mainwindow/MainKolvo_fm.h"
#include "mainwindow/ReglagesKolvo.h"

namespace {

// An error that escapes an event handler ends in a message box with its own text, and the
// program goes on.
class TApplicationKolvo final : public QApplication {
public:
  using QApplication::QApplication;

  bool notify(QObject* destinataire, QEvent* evenement) override {
    try {
      return QApplication::notify(destinataire, evenement);
    } catch (const std::exception& erreur) {
      QMessageBox::critical(activeWindow(), applicationDisplayName(), QString::fromUtf8(erreur.what()));
    }
    return false;
  }
};

// The settings file stands beside the program when the program's folder is writable, else
// in the user's configuration folder.
QString FichierReglages(const QString& dossierProgramme) {
  if (QFileInfo(dossierProgramme).isWritable()) return dossierProgramme + QStringLiteral("Kolvo.ini");
  const QString dossier = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  QDir().mkpath(dossier);
  return dossier + QStringLiteral("/Kolvo.ini");
}

}  // namespace

int main(int argc, char** argv) {
  TApplicationKolvo application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kolvo"));
  QApplication::setApplicationDisplayName(QString::fromStdString(TitreKolvo()));
  InstallerTraductionFrancaise(application);

  const QString dossierProgramme = QCoreApplication::applicationDirPath() + QLatin1Char('/');
  TfmMainKolvo fenetre(dossierProgramme, FichierReglages(dossierProgramme));
  fenetre.show();
  return QApplication::exec();
}
