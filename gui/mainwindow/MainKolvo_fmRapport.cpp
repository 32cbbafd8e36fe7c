// The report in the window: its build from the ticked images and items, the jump from an
// image to its lines, copy, save and print of the view shown.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

#include "CheminsUtf8.h"
#include "DossierSysteme.h"
#include "ReglagesSysteme.h"
#include "fichiers/SauvegarderVue.h"
#include "mainwindow/ActionsRapport.h"
#include "mainwindow/ConstructionRapport.h"
#include "mainwindow/DialogueProgression.h"
#include "mainwindow/ImpressionRapport.h"
#include "mainwindow/MainKolvo_fm.h"
#include "mainwindow/TravailFenetre.h"
#include "mainwindow/VueRapport.h"
#include "report/LecteurMetadonnees.h"
#include "report/ProduireRapport.h"

TVueRapport* TfmMainKolvo::VueActive() const {
  return pcResultat->currentWidget() == tsResFormate ? mmResFormate : mmResBrut;
}

LecteurImage TfmMainKolvo::LecteurImages() const {
  return LecteurMetadonnees(ReglagesSysteme(), TOptionsLecture{miFormatsRecents->isChecked()});
}

int TfmMainKolvo::NbFilsLecture() const {
  // as kolvo-report by default: from the machine's cores and from how the storage answers
  return kNbFilsLectureAuto;
}

void TfmMainKolvo::EffacerRapport() {
  FListePositions.clear();
  FResultatAJour = false;
  mmResFormate->FixerRapport(nullptr);
  mmResBrut->FixerRapport(nullptr);
  for (QToolButton* bt : {btCopierRes, btSauvegarderRes, btImprimerRes}) bt->setEnabled(false);
}

void TfmMainKolvo::btAfficherMetaDonneesClick() {
  // a click that the button had begun before the build disabled it
  if (FTravail->EntreesFigees() || NbImagesCochees() <= 0 || NbChoixMDCoches() <= 0) return;
  TEntreesRapport entrees;
  entrees.images = FListeImages;
  entrees.cochees = ImagesCochees();
  entrees.choix.items = ChoixCoches();
  entrees.choix.separateur = cbSeparateur->currentText().toStdString();
  entrees.choix.dossierLu = DossierCommeLeSysteme(FDossierLu);
  entrees.choix.lectureRecursive = FLectureRecursive;
  entrees.lire = LecteurImages();
  entrees.nbFilsLecture = NbFilsLecture();

  // the former report goes first, so that two are never held at once
  EffacerRapport();
  ggAfficherMetaDonnees->setRange(0, std::max(static_cast<int>(FListeImages->size()) - 1, 0));
  ggAfficherMetaDonnees->setValue(0);
  ggAfficherMetaDonnees->show();
  FTravail->Commencer(ETravail::kConstruction, [this] { FConstruction->Arreter(); });
  FConstruction->Lancer(std::move(entrees));
}

void TfmMainKolvo::ConstructionTerminee(std::shared_ptr<const TRapport> rapport) {
  ggAfficherMetaDonnees->hide();
  ggAfficherMetaDonnees->setRange(0, 100);
  // a build stopped shows nothing: the views stay empty and the actions disabled
  if (rapport) {
    FListePositions = rapport->positions;
    mmResFormate->FixerRapport(rapport);
    mmResBrut->FixerRapport(rapport);
    MajActionsResultat(*rapport);
    FResultatAJour = true;
  }
  FTravail->Terminer(ETravail::kConstruction);
}

void TfmMainKolvo::lbImagesClick() {
  if (!FResultatAJour) return;
  const int i = lbImages->currentRow();
  if (i < 0 || static_cast<std::size_t>(i) >= FListePositions.size()) return;
  const TEnrPositions& positions = FListePositions[static_cast<std::size_t>(i)];
  mmResFormate->MontrerLigne(positions.LigneFormate);
  mmResBrut->MontrerLigne(positions.LigneBrut);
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

void TfmMainKolvo::MontrerBoiteErreur(const QString& texte) { QMessageBox::critical(this, windowTitle(), texte); }

void TfmMainKolvo::btSauvegarderResClick() {
  TVueRapport* vue = VueActive();
  if (!vue->Rapport()) return;
  const bool formate = vue == mmResFormate;
  const QString nom = QStringLiteral("Méta-données.") + (formate ? QStringLiteral("rtf") : QStringLiteral("txt"));
  const QString chemin = DemanderFichierSauvegarde(nom, pcResultat->currentIndex());
  if (chemin.isEmpty()) return;
  FDossierSauvegarde = QFileInfo(chemin).absolutePath() + QLatin1Char('/');
  const std::error_code erreur = SauvegarderVue(*vue->Rapport(), vue->Mode(), CheminOctets(chemin));
  if (erreur) MontrerBoiteErreur(TexteErreur(erreur));
}

void TfmMainKolvo::btImprimerResClick() {
  TVueRapport* vue = VueActive();
  if (!vue->Rapport() || ImpressionEnCours()) return;
  auto imprimante = std::make_unique<QPrinter>();
  // The dialog proposes the report's name in the folder of the run's last save or print.
  // The name alone would make a file the printer proposed: the kind of output stays the
  // one the printer had.
  const QString dossier = FDossierSauvegarde.isEmpty() ? QDir::homePath() + QLatin1Char('/') : FDossierSauvegarde;
  const QPrinter::OutputFormat format = imprimante->outputFormat();
  imprimante->setOutputFileName(dossier + QStringLiteral("Méta-données.pdf"));
  imprimante->setOutputFormat(format);
  if (!DemanderImpression(*imprimante)) return;
  imprimante->setDocName(QString());
  if (!imprimante->outputFileName().isEmpty()) {
    FDossierSauvegarde = QFileInfo(imprimante->outputFileName()).absolutePath() + QLatin1Char('/');
  }
  auto* impression = new TImpressionRapport(vue->Rapport(), vue->Mode(), vue->font(), std::move(imprimante), this);
  // The print keeps its own report, so the window may go on meanwhile; only a second print waits.
  QProgressDialog* dialogue =
      CreerDialogueProgression(this, QStringLiteral("dlgImpression"), tr("Impression…"), 1000, 500);
  connect(impression, &TImpressionRapport::Progression, dialogue,
          [dialogue](int fait, int) { dialogue->setValue(fait); });
  connect(dialogue, &QProgressDialog::canceled, impression, &TImpressionRapport::Annuler);
  connect(impression, &TImpressionRapport::Terminee, this, [this, impression, dialogue](bool) {
    const std::error_code erreur = impression->Erreur();
    FermerDialogueProgression(dialogue);
    impression->deleteLater();
    btImprimerRes->setEnabled(mmResFormate->Rapport() != nullptr);
    FTravail->Terminer(ETravail::kImpression, [this, erreur] {
      if (erreur) MontrerBoiteErreur(TexteErreur(erreur));
    });
  });
  btImprimerRes->setEnabled(false);
  FTravail->Commencer(ETravail::kImpression, [impression] { impression->Annuler(); });
  impression->Commencer();
}
