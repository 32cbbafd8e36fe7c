// The report in the window: its build from the ticked images and items, the jump from an
// image to its lines, copy, save and print of the view shown.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <thread>

#include "ReglagesSysteme.h"
#include "mainwindow/ActionsRapport.h"
#include "mainwindow/CochesUtilisateur.h"
#include "mainwindow/ListeImages.h"
#include "mainwindow/MainKolvo_fm.h"
#include "mainwindow/VueRapport.h"
#include "report/LecteurMetadonnees.h"
#include "report/LecturesAnticipees.h"

namespace {

// The gauge and the cursor of a build, put back whatever way the build ends.
class TAttenteConstruction {
public:
  explicit TAttenteConstruction(QProgressBar* jauge) : jauge_(jauge) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~TAttenteConstruction() {
    jauge_->hide();
    jauge_->setMaximum(100);
    QApplication::restoreOverrideCursor();
  }
  TAttenteConstruction(const TAttenteConstruction&) = delete;
  TAttenteConstruction& operator=(const TAttenteConstruction&) = delete;

private:
  QProgressBar* jauge_;
};

}  // namespace

TVueRapport* TfmMainKolvo::VueActive() const {
  return pcResultat->currentWidget() == tsResFormate ? mmResFormate : mmResBrut;
}

void TfmMainKolvo::MontrerLigne(TVueRapport* vue, int n) { vue->MontrerLigne(n); }

void TfmMainKolvo::AfficherListeImages(std::vector<TEnrNCI> liste, const std::string& dossier, bool recursif) {
  FListeImages = std::move(liste);
  FDossierLu = dossier;
  FLectureRecursive = recursif;
  {
    const TCochesUtilisateur::Silence silence(*FCochesImages);
    RemplirListeImages(lbImages, FListeImages);
  }
  FNbImagesCochees = lbImages->count();
  MajBtAfficher();
  FResultatAJour = false;
}

LecteurImage TfmMainKolvo::LecteurImages() const {
  return LecteurMetadonnees(ReglagesSysteme(), TOptionsLecture{miFormatsRecents->isChecked()});
}

int TfmMainKolvo::NbFilsLecture() const {
  // as kolvo-report by default: one thread per core, the builder's own among them
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) - 1;
}

void TfmMainKolvo::btAfficherMetaDonneesClick() {
  TAttenteConstruction attente(ggAfficherMetaDonnees);
  FListePositions.clear();
  ggAfficherMetaDonnees->setMaximum(std::max(static_cast<int>(FListeImages.size()) - 1, 0));
  ggAfficherMetaDonnees->setValue(0);
  ggAfficherMetaDonnees->show();
  // the former report goes first, so that two are never held at once
  mmResFormate->FixerRapport(nullptr);
  mmResBrut->FixerRapport(nullptr);

  TChoixRapport choix;
  choix.items = ChoixCoches();
  choix.separateur = cbSeparateur->currentText().toStdString();
  choix.dossierLu = FDossierLu;
  choix.lectureRecursive = FLectureRecursive;

  const std::vector<bool> cochees = ImagesCochees();
  std::vector<std::string> chemins;
  for (std::size_t i = 0; i < FListeImages.size(); ++i) {
    if (i < cochees.size() && cochees[i]) chemins.push_back(FListeImages[i].Chemin + FListeImages[i].Nom);
  }
  TLecturesAnticipees lectures(std::move(chemins), NbFilsLecture(), LecteurImages());

  // The build runs to its end in this handler; the gauge is repainted now and then, user
  // input waits.
  QElapsedTimer horloge;
  horloge.start();
  const SignalerProgression progression = [this, &horloge](std::size_t i, std::size_t) {
    ggAfficherMetaDonnees->setValue(static_cast<int>(i));
    if (horloge.elapsed() >= 50) {
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      horloge.restart();
    }
  };
  auto rapport = std::make_shared<const TRapport>(
      ConstruireRapport(FListeImages, cochees, choix, lectures.Lecteur(), progression));

  FListePositions = rapport->positions;
  mmResFormate->FixerRapport(rapport);
  mmResBrut->FixerRapport(rapport);
  MajActionsResultat(*rapport);
  FResultatAJour = true;
}

void TfmMainKolvo::lbImagesClick() {
  if (!FResultatAJour) return;
  const int i = lbImages->currentRow();
  if (i < 0 || static_cast<std::size_t>(i) >= FListePositions.size()) return;
  const TEnrPositions& positions = FListePositions[static_cast<std::size_t>(i)];
  MontrerLigne(mmResFormate, positions.LigneFormate);
  MontrerLigne(mmResBrut, positions.LigneBrut);
}

void TfmMainKolvo::pcResultatChange() { stResultat->setBuddy(VueActive()); }

void TfmMainKolvo::btCopierResClick() {
  TVueRapport* vue = VueActive();
  const TPositionTexte ancre = vue->Ancre();
  const TPositionTexte curseur = vue->Curseur();
  vue->ToutSelectionner();
  vue->Copier();
  vue->FixerSelection(ancre, curseur);
}

QFileDialog* TfmMainKolvo::PreparerSauvegarde(const QString& nom, int filtre) {
  QFileDialog* dialogue = sdResultat();
  // until the first save of the run, the dialog opens where the system chooses
  if (!FDossierSauvegarde.isEmpty()) dialogue->setDirectory(FDossierSauvegarde);
  dialogue->selectFile(nom);
  dialogue->selectNameFilter(dialogue->nameFilters().value(filtre));
  // chosen here rather than by the user: the dialog does not tell it
  dialogue->setDefaultSuffix(SuffixeDuFiltre(dialogue->selectedNameFilter()));
  return dialogue;
}

QString TfmMainKolvo::DemanderFichierSauvegarde(const QString& nom, int filtre) {
  QFileDialog* dialogue = PreparerSauvegarde(nom, filtre);
  if (dialogue->exec() != QDialog::Accepted || dialogue->selectedFiles().isEmpty()) return {};
  return dialogue->selectedFiles().constFirst();
}

bool TfmMainKolvo::DemanderImpression(QPrinter& imprimante) {
  QPrintDialog dialogue(&imprimante, this);
  return dialogue.exec() == QDialog::Accepted;
}

void TfmMainKolvo::MontrerErreur(const QString& texte) {
  QMessageBox::critical(this, windowTitle(), texte);
}

void TfmMainKolvo::btSauvegarderResClick() {
  TVueRapport* vue = VueActive();
  if (!vue->Rapport()) return;
  const bool formate = vue == mmResFormate;
  const QString nom = QStringLiteral("Méta-données.") + (formate ? QStringLiteral("rtf") : QStringLiteral("txt"));
  const QString chemin = DemanderFichierSauvegarde(nom, pcResultat->currentIndex());
  if (chemin.isEmpty()) return;
  FDossierSauvegarde = QFileInfo(chemin).absolutePath() + QLatin1Char('/');
  const std::error_code erreur = SauvegarderVue(*vue->Rapport(), vue->Mode(), QFile::encodeName(chemin).toStdString());
  if (erreur) MontrerErreur(TexteErreur(erreur));
}

void TfmMainKolvo::btImprimerResClick() {
  TVueRapport* vue = VueActive();
  if (!vue->Rapport()) return;
  QPrinter imprimante;
  if (!DemanderImpression(imprimante)) return;
  imprimante.setDocName(QString());
  ImprimerVue(*vue->Rapport(), vue->Mode(), vue->font(), imprimante);
}
