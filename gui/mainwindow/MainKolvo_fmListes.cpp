// The main window's two check lists: the images of the folder selected in the tree, and
// the metadata items to show. The lists' own work is in ListeImages and ChoixMD.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QToolButton>
#include <utility>

#include "DossierSysteme.h"
#include "FolderTreeView/FolderTreeView.h"
#include "mainwindow/ChoixMD.h"
#include "mainwindow/CurseurAttente.h"
#include "mainwindow/DialogueProgression.h"
#include "mainwindow/ListageImages.h"
#include "mainwindow/ListeCochee.h"
#include "mainwindow/ListeImages.h"
#include "mainwindow/MainKolvo_fm.h"
#include "mainwindow/TravailFenetre.h"
#include "report/ChoixItems.h"

void TfmMainKolvo::ConnecterListes() {
  connect(tvDossiers, &TFolderTreeView::Change, this, &TfmMainKolvo::tvDossiersChange);
  // clicked comes after the button's change of state, from the mouse and from Alt+L alike
  connect(btLectRecurs, &QToolButton::clicked, this, &TfmMainKolvo::btLectRecursClick);
  connect(btExplorer, &QToolButton::clicked, this, &TfmMainKolvo::btExplorerClick);
  connect(miFormatsRecents, &QAction::triggered, this, &TfmMainKolvo::miFormatsRecentsClick);
  for (TListeCochee* liste : {FImages, FChoixMD}) {
    liste->FixerGarde([this](std::function<void()> action) { return FTravail->Differer(std::move(action)); });
    connect(liste, &TListeCochee::NbCochesChange, this, &TfmMainKolvo::MajBtAfficher);
  }
  // nothing is listed yet
  btAfficherMetaDonnees->setEnabled(false);
}

int TfmMainKolvo::NbImagesCochees() const { return FImages->NbCoches(); }

int TfmMainKolvo::NbChoixMDCoches() const { return FChoixMD->NbCoches(); }

std::string TfmMainKolvo::CheminSelectionne() const { return tvDossiers->GetSelectedPath(); }

std::vector<bool> TfmMainKolvo::ImagesCochees() const { return FImages->Coches(); }

std::bitset<kNbItems> TfmMainKolvo::ChoixCoches() const { return ItemsCoches(lbChoixMD); }

// ---- the image list

void TfmMainKolvo::ListerImages() {
  // the tree and the buttons are disabled during a build, but a click begun before (an
  // accelerator's delayed click) or a folder selected by the program would still list
  if (FTravail->Differer([this] { ListerImages(); })) return;
  const std::string dossier = CheminSelectionne();
  if (!btLectRecurs->isChecked()) {
    // one folder, read at once
    const TCurseurAttente attente;
    // a folder that cannot be read simply adds nothing
    FDossierLu = dossier;
    FLectureRecursive = false;
    TOptionsListe options;
    options.formatsRecents = miFormatsRecents->isChecked();
    AfficherListe(std::make_shared<const std::vector<TEnrNCI>>(Lister(dossier, options)));
    return;
  }
  // a walk through the sub-folders may be long: on a worker thread, shown, stoppable
  FDossierAListe = dossier;
  FTravail->Commencer(ETravail::kListage, [this] { FListage->Arreter(); });
  // Shown a little before half a second, so that it is on the screen and painted by then.
  // The bar only turns: the count is in the text.
  FDialogueListage = CreerDialogueProgression(this, QStringLiteral("dlgListage"), tr("Lecture des dossiers…"), 0, 400);
  connect(FDialogueListage, &QProgressDialog::canceled, FListage, &TListageImages::Arreter);
  connect(FListage, &TListageImages::Progression, FDialogueListage, [this](qulonglong dossiers, qulonglong images) {
    FDialogueListage->setLabelText(tr("Lecture des dossiers… %1 dossier(s), %2 image(s)").arg(dossiers).arg(images));
  });
  const bool formatsRecents = miFormatsRecents->isChecked();
  FListage->Lancer(dossier, [this, formatsRecents](const std::string& d, TOptionsListe options) {
    options.formatsRecents = formatsRecents;
    return Lister(d, options);
  });
}

std::vector<TEnrNCI> TfmMainKolvo::Lister(const std::string& dossier, const TOptionsListe& options) const {
  return ::ListerImages(DossierCommeLeSysteme(dossier), options);
}

void TfmMainKolvo::ListageTermine(std::shared_ptr<const std::vector<TEnrNCI>> liste) {
  FermerDialogueProgression(std::exchange(FDialogueListage, nullptr));
  // a listing stopped leaves the former list, which still describes its own folder
  if (liste) {
    FDossierLu = FDossierAListe;
    FLectureRecursive = true;
    AfficherListe(std::move(liste));
  }
  FTravail->Terminer(ETravail::kListage);
}

void TfmMainKolvo::AfficherListe(std::shared_ptr<const std::vector<TEnrNCI>> liste) {
  FListeImages = std::move(liste);
  FImages->Remplir([this](QListWidget* lb) { RemplirListeImages(lb, *FListeImages); });
  // the report views keep their text, but no longer match the list
  FResultatAJour = false;
}

void TfmMainKolvo::MajBtAfficher() {
  btAfficherMetaDonnees->setEnabled(!FTravail->EntreesFigees() && NbImagesCochees() > 0 && NbChoixMDCoches() > 0);
}

void TfmMainKolvo::tvDossiersChange(QTreeWidgetItem* /*node*/) {
  // a recursive reading may be long: it starts only from btExplorer
  if (!btLectRecurs->isChecked()) ListerImages();
}

void TfmMainKolvo::btLectRecursClick() { tvDossiersChange(nullptr); }

void TfmMainKolvo::btExplorerClick() { ListerImages(); }

void TfmMainKolvo::miFormatsRecentsClick() { ListerImages(); }

// ---- the metadata choice list

void TfmMainKolvo::RemplirChoixMD(std::int32_t masque) {
  const std::bitset<kNbItems> items = ItemsDuMasque(static_cast<std::uint32_t>(masque));
  FChoixMD->Remplir([&items](QListWidget* lb) { RemplirListeChoixMD(lb, items); });
}

std::int32_t TfmMainKolvo::MasqueChoixMD() const { return MasqueDesItems(ChoixCoches()); }
