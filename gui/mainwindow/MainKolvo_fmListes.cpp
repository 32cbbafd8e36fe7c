// The main window's two check lists: the images of the folder selected in the tree, and
// the metadata items to show. The lists' own work is in ListeImages and ChoixMD.

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QAction>
#include <QListWidget>
#include <QProgressDialog>
#include <QToolButton>

#include "FolderTreeView/FolderTreeView.h"
#include "mainwindow/ChoixMD.h"
#include "mainwindow/CochesUtilisateur.h"
#include "mainwindow/ListageImages.h"
#include "mainwindow/ListeImages.h"
#include "mainwindow/MainKolvo_fm.h"
#include "report/ChoixItems.h"

namespace {

// The wait cursor for the life of a long step, put back on every path.
class CurseurAttente {
public:
  CurseurAttente() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~CurseurAttente() { QApplication::restoreOverrideCursor(); }
  CurseurAttente(const CurseurAttente&) = delete;
  CurseurAttente& operator=(const CurseurAttente&) = delete;
};

}  // namespace

void TfmMainKolvo::ConnecterListes() {
  connect(tvDossiers, &TFolderTreeView::Change, this, &TfmMainKolvo::tvDossiersChange);
  // clicked comes after the button's change of state, from the mouse and from Alt+L alike
  connect(btLectRecurs, &QToolButton::clicked, this, &TfmMainKolvo::btLectRecursClick);
  connect(btExplorer, &QToolButton::clicked, this, &TfmMainKolvo::btExplorerClick);
  connect(miFormatsRecents, &QAction::triggered, this, &TfmMainKolvo::miFormatsRecentsClick);
  for (const QToolButton* bt : {btImgsToutes, btImgsAucune}) {
    connect(bt, &QToolButton::clicked, this, [this, bt] { btImgsToutesAucuneClick(bt); });
  }
  for (const QToolButton* bt : {btMDEXIFToutes, btMDEXIFAucune}) {
    connect(bt, &QToolButton::clicked, this, [this, bt] { btMDEXIFToutesAucuneClick(bt); });
  }
  for (const QToolButton* bt : {btMDIPTCToutes, btMDIPTCAucune}) {
    connect(bt, &QToolButton::clicked, this, [this, bt] { btMDIPTCToutesAucuneClick(bt); });
  }
  FCochesImages = new TCochesUtilisateur(lbImages, [this](int l, bool c) { lbImagesClickCheck(l, c); });
  FCochesChoixMD = new TCochesUtilisateur(lbChoixMD, [this](int l, bool c) { lbChoixMDClickCheck(l, c); });
  lbChoixMD->setItemDelegate(new TDelegueChoixMD(lbChoixMD));

  // nothing is listed yet
  for (QToolButton* bt : {btImgsToutes, btImgsAucune, btAfficherMetaDonnees}) bt->setEnabled(false);
}

std::string TfmMainKolvo::CheminSelectionne() const {
  return tvDossiers->GetSelectedPath();
}

std::vector<bool> TfmMainKolvo::ImagesCochees() const { return EtatsCoches(lbImages); }

std::bitset<kNbItems> TfmMainKolvo::ChoixCoches() const { return ItemsCoches(lbChoixMD); }

// ---- the image list

void TfmMainKolvo::ListerImages() {
  // the tree and the buttons are disabled during a build, but a click begun before (an
  // accelerator's delayed click) or a folder selected by the program would still list
  if (DiffererPendantTravail([this] { ListerImages(); })) return;
  const std::string dossier = CheminSelectionne();
  if (!btLectRecurs->isChecked()) {
    // one folder, read at once
    const CurseurAttente attente;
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
  FigerEntrees(true);
  FDialogueListage = new QProgressDialog(tr("Lecture des dossiers…"), tr("Annuler"), 0, 0, this);
  FDialogueListage->setObjectName(QStringLiteral("dlgListage"));
  FDialogueListage->setWindowTitle(windowTitle());
  FDialogueListage->setAutoClose(false);
  FDialogueListage->setAutoReset(false);
  FDialogueListage->setMinimumDuration(500);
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

bool TfmMainKolvo::ListageEnCours() const { return FListage->EnCours(); }

std::vector<TEnrNCI> TfmMainKolvo::Lister(const std::string& dossier, const TOptionsListe& options) const {
  return ::ListerImages(dossier, options);
}

void TfmMainKolvo::ListageTermine(std::shared_ptr<const std::vector<TEnrNCI>> liste) {
  FDialogueListage->hide();
  FDialogueListage->deleteLater();
  FDialogueListage = nullptr;
  // a listing stopped leaves the former list, which still describes its own folder
  if (liste) {
    FDossierLu = FDossierAListe;
    FLectureRecursive = true;
    AfficherListe(std::move(liste));
  }
  TravailTermine();
}

void TfmMainKolvo::AfficherListe(std::shared_ptr<const std::vector<TEnrNCI>> liste) {
  FListeImages = std::move(liste);
  {
    const TCochesUtilisateur::Silence silence(*FCochesImages);
    RemplirListeImages(lbImages, *FListeImages);
  }
  FNbImagesCochees = lbImages->count();
  stImages->setText(LegendeImages(FNbImagesCochees));
  stImages->adjustSize();
  btImgsToutes->setEnabled(FNbImagesCochees > 0);
  btImgsAucune->setEnabled(btImgsToutes->isEnabled());
  MajBtAfficher();
  // the report views keep their text, but no longer match the list
  FResultatAJour = false;
}

void TfmMainKolvo::MajBtAfficher() {
  btAfficherMetaDonnees->setEnabled(!TravailEnCours() && FNbImagesCochees > 0 && FNbChoixMDCoches > 0);
}

void TfmMainKolvo::tvDossiersChange(QTreeWidgetItem* /*node*/) {
  // a recursive reading may be long: it starts only from btExplorer
  if (!btLectRecurs->isChecked()) ListerImages();
}

void TfmMainKolvo::btLectRecursClick() { tvDossiersChange(nullptr); }

void TfmMainKolvo::btExplorerClick() { ListerImages(); }

void TfmMainKolvo::miFormatsRecentsClick() { ListerImages(); }

void TfmMainKolvo::lbImagesClickCheck(int /*ligne*/, bool coche) {
  FNbImagesCochees += coche ? 1 : -1;
  MajBtAfficher();
}

void TfmMainKolvo::btImgsToutesAucuneClick(const QToolButton* sender) {
  if (DiffererPendantTravail([this, sender] { btImgsToutesAucuneClick(sender); })) return;
  const bool toutes = sender == btImgsToutes;
  {
    const TCochesUtilisateur::Silence silence(*FCochesImages);
    CocherToutes(lbImages, toutes);
  }
  FNbImagesCochees = toutes ? lbImages->count() : 0;
  MajBtAfficher();
}

// ---- the metadata choice list

void TfmMainKolvo::RemplirChoixMD(std::int32_t masque) {
  const std::bitset<kNbItems> items = ItemsDuMasque(static_cast<std::uint32_t>(masque));
  {
    const TCochesUtilisateur::Silence silence(*FCochesChoixMD);
    RemplirListeChoixMD(lbChoixMD, items);
  }
  FNbChoixMDCoches = static_cast<int>(items.count());
}

std::int32_t TfmMainKolvo::MasqueChoixMD() const { return MasqueDesItems(ChoixCoches()); }

void TfmMainKolvo::CocherChoixMD(int premier, int dernier, bool coche) {
  if (DiffererPendantTravail([=, this] { CocherChoixMD(premier, dernier, coche); })) return;
  {
    const TCochesUtilisateur::Silence silence(*FCochesChoixMD);
    CocherPlage(lbChoixMD, premier, dernier, coche);
  }
  FNbChoixMDCoches = static_cast<int>(ChoixCoches().count());
  MajBtAfficher();
}

void TfmMainKolvo::lbChoixMDClickCheck(int /*ligne*/, bool coche) {
  FNbChoixMDCoches += coche ? 1 : -1;
  MajBtAfficher();
}

void TfmMainKolvo::btMDEXIFToutesAucuneClick(const QToolButton* sender) {
  CocherChoixMD(kPremierEXIF, kDernierEXIF, sender == btMDEXIFToutes);
}

void TfmMainKolvo::btMDIPTCToutesAucuneClick(const QToolButton* sender) {
  CocherChoixMD(kPremierIPTC, kDernierIPTC, sender == btMDIPTCToutes);
}
