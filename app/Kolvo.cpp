// The program Kolvo: its main window, until the window closes.

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <cstdio>
#include <exception>

#include "FichierReglages.h"
#include "LigneCommande.h"
#include "MarkupHint/FiltreBulles.h"
#include "Traduction.h"
#include "Version.h"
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

constexpr int kErreurUsage = 2;

void Nommer() {
  QCoreApplication::setApplicationName(QStringLiteral("Kolvo"));
  QCoreApplication::setApplicationVersion(
      QString::fromUtf8(kVersionKolvo.data(), static_cast<qsizetype>(kVersionKolvo.size())));
}

// Help, version and usage errors: the answer on its stream, and the exit status.
int Repondre(const TLigneCommande& ligne) {
  if (ligne.action == TLigneCommande::Action::kErreur) {
    const QByteArray commande = CommandeKolvo().toLocal8Bit();
    std::fprintf(stderr, "%s: %s\nEssayez « %s --help ».\n", commande.constData(),
                 ligne.texte.toLocal8Bit().constData(), commande.constData());
    return kErreurUsage;
  }
  std::fputs(ligne.texte.toLocal8Bit().constData(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Help, version and usage errors answer before the window system is reached, so that they
  // work without a display. Qt's own options (-style, -platform...) are known only once the
  // window application has taken them out: with those, the arguments are read after it.
  QStringList brut;
  for (int i = 0; i < argc; ++i) brut << QString::fromLocal8Bit(argv[i]);
  if (const TLigneCommande avant = AnalyserLigneCommande(brut);
      avant.action != TLigneCommande::Action::kOuvrir && !avant.optionsDeQt) {
    const QCoreApplication console(argc, argv);
    Nommer();
    InstallerTraductionFrancaise(*QCoreApplication::instance());
    return Repondre(AnalyserLigneCommande(QCoreApplication::arguments()));
  }

  TApplicationKolvo application(argc, argv);
  Nommer();
  QApplication::setApplicationDisplayName(QString::fromStdString(TitreKolvo()));
  QGuiApplication::setDesktopFileName(QStringLiteral(KOLVO_ID));
  InstallerTraductionFrancaise(application);
  // every tool-tip of the program draws the hint markup
  TFiltreBulles bulles(application);

  const TLigneCommande ligne = AnalyserLigneCommande(QApplication::arguments());
  if (ligne.action != TLigneCommande::Action::kOuvrir) return Repondre(ligne);

  const QString dossierProgramme = QCoreApplication::applicationDirPath() + QLatin1Char('/');
  // the window opens on its first argument when no folder is remembered
  TfmMainKolvo fenetre(DossierDeDepart(dossierProgramme), FichierReglages(dossierProgramme), nullptr, ligne.chemin);
  QApplication::setWindowIcon(fenetre.windowIcon());
  fenetre.show();
  return QApplication::exec();
}
