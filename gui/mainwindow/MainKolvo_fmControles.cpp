// The controls of the main window, as the window is designed: names, captions, settings
// and design positions. The layout rules move most of them once the window is shown.

#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

#include "FolderTreeView/FolderTreeView.h"
#include "MarkupHint/Balisage.h"
#include "mainwindow/BoutonRapide.h"
#include "mainwindow/ChoixMD.h"
#include "mainwindow/ListeCochee.h"
#include "mainwindow/ListeImages.h"
#include "mainwindow/MainKolvo_fm.h"
#include "mainwindow/NomAccessible.h"
#include "mainwindow/ValidateurSeparateur.h"
#include "mainwindow/VueRapport.h"

namespace {

void Placer(QWidget* w, const TRectangle& r) { w->setGeometry(r.Left, r.Top, r.Width, r.Height); }

// A control of the layout table where the window is designed to have it.
void Placer(QWidget* w) { Placer(w, ControleDispose(w->objectName().toStdString()).conception); }

template <class T>
T* Creer(QWidget* parent, const char* nom) {
  auto* w = new T(parent);
  w->setObjectName(QString::fromLatin1(nom));
  return w;
}

// A label whose accelerator focuses its buddy; its size follows its caption.
QLabel* CreerEtiquette(QWidget* parent, const char* nom, const QString& texte, int gauche, int haut) {
  auto* st = Creer<QLabel>(parent, nom);
  st->setText(texte);
  st->adjustSize();
  st->move(gauche, haut);
  return st;
}

// A button of the layout table, with its picture and where it is designed to be.
QToolButton* CreerBouton(QWidget* parent, const char* nom, const QString& texte) {
  const TControleDispose& c = ControleDispose(nom);
  // the style greys the picture by itself while the button is disabled
  auto* bt =
      new TBoutonRapide(texte, QIcon(QStringLiteral(":/mainwindow/images/%1.svg").arg(QLatin1String(c.image))), parent);
  bt->setObjectName(QString::fromLatin1(nom));
  Placer(bt, c.conception);
  return bt;
}

void Colorer(QToolButton* bt, const QColor& couleur) { static_cast<TBoutonRapide*>(bt)->FixerCouleurTexte(couleur); }

// A separating line on the left edge of its box.
QFrame* CreerBiseau(QWidget* parent, const char* nom) {
  auto* bv = Creer<QFrame>(parent, nom);
  bv->setFrameShape(QFrame::NoFrame);
  bv->setStyleSheet(QStringLiteral("QFrame { border: none; border-left: 2px groove palette(mid); }"));
  Placer(bv);
  return bv;
}

// A read-only view of the report: lines never wrap, so one line of the report is one line shown.
TVueRapport* CreerVueResultat(QWidget* page, const char* nom, EModeVue mode) {
  auto* mm = new TVueRapport(mode, page);
  mm->setObjectName(QString::fromLatin1(nom));
  auto* disposition = new QVBoxLayout(page);
  disposition->setContentsMargins(0, 0, 0, 0);
  disposition->addWidget(mm);
  return mm;
}

}  // namespace

// The pictures live in a static library, whose resources must be registered by hand.
static void ChargerImagesBoutons() { Q_INIT_RESOURCE(MainKolvo); }

void TfmMainKolvo::CreerControles() {
  ChargerImagesBoutons();
  setObjectName(QStringLiteral("fmMainKolvo"));
  // the controls' fixed sizes were drawn for captions in an 8-point font
  QFont police = font();
  police.setPointSize(8);
  setFont(police);
  resize(796, 566);

  spVert = Creer<QSplitter>(this, "spVert");
  spVert->setOrientation(Qt::Horizontal);
  spVert->setHandleWidth(kLargeurSeparateur);
  spVert->setChildrenCollapsible(false);
  // the panels move once, when the splitter is dropped, and the layout follows then
  spVert->setOpaqueResize(false);
  spVert->setStyleSheet(QStringLiteral("QSplitter::handle { background: palette(highlight); }"));
  auto* disposition = new QHBoxLayout(this);
  disposition->setContentsMargins(0, 0, 0, 0);
  disposition->addWidget(spVert);

  CreerPanneauGauche();
  CreerPanneauDroit();
  spVert->addWidget(pnGauche);
  spVert->addWidget(pnDroit);
  // the left panel keeps its width when the window is resized; the right one takes the rest
  spVert->setStretchFactor(0, 0);
  spVert->setStretchFactor(1, 1);
  FixerLargeurGauche(kLargeurMinPanneau);

  FixerOrdreClavier();
  TrouverControlesDisposes();
}

void TfmMainKolvo::CreerPanneauGauche() {
  const TDisposition c = DispositionConception();
  pnGauche = Creer<QWidget>(this, "pnGauche");
  pnGauche->setMinimumWidth(kLargeurMinPanneau);

  QLabel* stDossiers = CreerEtiquette(pnGauche, "stDossiers", tr("&Dossiers"), 8, 8);
  tvDossiers = Creer<TFolderTreeView>(pnGauche, "tvDossiers");
  tvDossiers->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tvDossiers->setIndentation(19);
  tvDossiers->_ShowShellNodes = true;
  Placer(tvDossiers);
  stDossiers->setBuddy(tvDossiers);
  Nommer(tvDossiers, stDossiers->text());

  btLectRecurs = CreerBouton(pnGauche, "btLectRecurs", tr("&lecture récursive"));
  btLectRecurs->setCheckable(true);
  btExplorer = CreerBouton(pnGauche, "btExplorer", tr("&Explorer"));

  FImages = new TListeCochee(pnGauche, "lbImages", "stImages", tr("&Images"), c.stImages.Left, c.stImages.Top);
  FImages->FixerTexteLegende(LegendeImages);
  lbImages = FImages->Liste();
  // a recursive listing may give tens of thousands of names: the view measures them a batch
  // at a time from the event loop, so the first ones show at once
  lbImages->setLayoutMode(QListView::Batched);
  Placer(lbImages);
  // the right button or the menu key on the list, so that the layout stays as it is
  pmImages = new QMenu(lbImages);
  pmImages->setObjectName(QStringLiteral("pmImages"));
  miFormatsRecents = pmImages->addAction(tr("Formats récents (HEIC, CR3, DNG, ARW…)"));
  miFormatsRecents->setObjectName(QStringLiteral("miFormatsRecents"));
  miFormatsRecents->setCheckable(true);
  lbImages->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(lbImages, &QWidget::customContextMenuRequested, pmImages,
          [this](const QPoint& point) { pmImages->popup(lbImages->viewport()->mapToGlobal(point)); });

  FImages->AjouterBoutons("btImgsToutes", "btImgsAucune", tr("&Toutes"), tr("&Aucune"), c.btImgsToutes, c.btImgsAucune);
}

void TfmMainKolvo::CreerPanneauDroit() {
  pnDroit = Creer<QWidget>(this, "pnDroit");
  pnDroit->setMinimumWidth(kLargeurMinPanneau);
  CreerChoixMD();
  CreerAfficherEtSeparateur();
  CreerResultat();
}

void TfmMainKolvo::CreerChoixMD() {
  const TDisposition c = DispositionConception();
  FChoixMD = new TListeCochee(pnDroit, "lbChoixMD", "stChoixMD", tr("&Choix des méta-données"), 8, 8);
  lbChoixMD = FChoixMD->Liste();
  lbChoixMD->setItemDelegate(new TDelegueChoixMD(lbChoixMD));
  // four columns filled top to bottom, eight rows each: the 27 items always fit, so no room
  // is kept for scroll bars
  lbChoixMD->setFlow(QListView::TopToBottom);
  lbChoixMD->setWrapping(true);
  lbChoixMD->setResizeMode(QListView::Adjust);
  lbChoixMD->setUniformItemSizes(true);
  lbChoixMD->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lbChoixMD->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Placer(lbChoixMD);

  const QString exif = QStringLiteral("EXIF");
  std::tie(btMDEXIFToutes, btMDEXIFAucune) = FChoixMD->AjouterBoutons(
      "btMDEXIFToutes", "btMDEXIFAucune", exif, exif, c.btMDEXIFToutes, c.btMDEXIFAucune, kPremierEXIF, kDernierEXIF);
  CreerBiseau(pnDroit, "bvChoixMD1");
  const QString iptc = QStringLiteral("IPTC");
  std::tie(btMDIPTCToutes, btMDIPTCAucune) = FChoixMD->AjouterBoutons(
      "btMDIPTCToutes", "btMDIPTCAucune", iptc, iptc, c.btMDIPTCToutes, c.btMDIPTCAucune, kPremierIPTC, kDernierIPTC);
  CreerBiseau(pnDroit, "bvChoixMD2");
  const auto bulle = [](QToolButton* bt, const char* verbe, const char* groupe) {
    const QString texte =
        QStringLiteral("%1 toutes les données <SG>%2</SG/>").arg(QLatin1String(verbe), QLatin1String(groupe));
    bt->setToolTip(texte);
    // the caption names the group only: a screen reader says the action, as the hint does,
    // without its markup
    const std::string dit = TexteSansBalisage(texte.toStdString());
    bt->setAccessibleName(QString::fromStdString(dit));
    bt->setAccessibleDescription(QString::fromStdString(dit));
  };
  bulle(btMDEXIFToutes, "Ajouter", "EXIF");
  bulle(btMDEXIFAucune, "Enlever", "EXIF");
  bulle(btMDIPTCToutes, "Ajouter", "IPTC");
  bulle(btMDIPTCAucune, "Enlever", "IPTC");
  for (QToolButton* bt : {btMDEXIFToutes, btMDEXIFAucune}) Colorer(bt, kCouleurEXIF);
  for (QToolButton* bt : {btMDIPTCToutes, btMDIPTCAucune}) Colorer(bt, kCouleurIPTC);
}

void TfmMainKolvo::CreerAfficherEtSeparateur() {
  const TDisposition c = DispositionConception();
  btAfficherMetaDonnees = CreerBouton(pnDroit, "btAfficherMetaDonnees", tr("A&fficher les méta-données"));
  // created after the show button, so that it lies over it while shown
  ggAfficherMetaDonnees = Creer<QProgressBar>(pnDroit, "ggAfficherMetaDonnees");
  ggAfficherMetaDonnees->setRange(0, 100);
  ggAfficherMetaDonnees->setValue(0);
  ggAfficherMetaDonnees->setTextVisible(false);
  Placer(ggAfficherMetaDonnees);
  ggAfficherMetaDonnees->hide();

  QLabel* stSeparateur =
      CreerEtiquette(pnDroit, "stSeparateur", tr("&Séparateur"), c.stSeparateur.Left, c.stSeparateur.Top);
  cbSeparateur = Creer<QComboBox>(pnDroit, "cbSeparateur");
  cbSeparateur->setEditable(true);
  cbSeparateur->setInsertPolicy(QComboBox::NoInsert);
  cbSeparateur->addItems({QStringLiteral(";"), QStringLiteral(","), QStringLiteral("|")});
  // One character at most is typed; a length limit would also cut a longer separator set
  // from the settings
  FValidateurSeparateur = new TValidateurSeparateur(cbSeparateur);
  cbSeparateur->setValidator(FValidateurSeparateur);
  Placer(cbSeparateur);
  stSeparateur->setBuddy(cbSeparateur);
}

void TfmMainKolvo::CreerResultat() {
  stResultat = CreerEtiquette(pnDroit, "stResultat", tr("&Résultat"), 8, 200);
  pcResultat = Creer<QTabWidget>(pnDroit, "pcResultat");
  pcResultat->setFocusPolicy(Qt::NoFocus);
  tsResFormate = Creer<QWidget>(pcResultat, "tsResFormate");
  mmResFormate = CreerVueResultat(tsResFormate, "mmResFormate", EModeVue::kFormate);
  tsResBrut = Creer<QWidget>(pcResultat, "tsResBrut");
  mmResBrut = CreerVueResultat(tsResBrut, "mmResBrut", EModeVue::kBrut);
  pcResultat->addTab(tsResFormate, tr("Formaté"));
  pcResultat->addTab(tsResBrut, tr("Brut"));
  pcResultat->tabBar()->setFocusPolicy(Qt::NoFocus);
  Placer(pcResultat);
  stResultat->setBuddy(mmResFormate);
  // the label names the page shown; each view says which it is
  Nommer(mmResFormate, stResultat->text() + QLatin1Char(' ') + tr("formaté"));
  Nommer(mmResBrut, stResultat->text() + QLatin1Char(' ') + tr("brut"));

  btCopierRes = CreerBouton(pnDroit, "btCopierRes", tr("Copier vers le presse-papiers"));
  btSauvegarderRes = CreerBouton(pnDroit, "btSauvegarderRes", tr("Sauvegarder..."));
  btImprimerRes = CreerBouton(pnDroit, "btImprimerRes", tr("Imprimer..."));
  btQuitter = CreerBouton(pnDroit, "btQuitter", tr("&Quitter"));
  for (QToolButton* bt : {btCopierRes, btSauvegarderRes, btImprimerRes}) bt->setEnabled(false);
}

void TfmMainKolvo::FixerOrdreClavier() {
  // the left panel before the right one; buttons and the page tabs never take the focus
  setTabOrder(tvDossiers, lbImages);
  setTabOrder(lbImages, lbChoixMD);
  setTabOrder(lbChoixMD, cbSeparateur);
  setTabOrder(cbSeparateur, mmResFormate);
  setTabOrder(mmResFormate, mmResBrut);
}

QString TfmMainKolvo::SuffixeDuFiltre(const QString& filtre) {
  // the extension of the filter's first pattern
  const qsizetype debut = filtre.indexOf(QLatin1String("(*."));
  if (debut < 0) return {};
  const qsizetype fin = filtre.indexOf(QRegularExpression(QStringLiteral("[ )]")), debut + 3);
  return filtre.mid(debut + 3, fin < 0 ? -1 : fin - debut - 3);
}

QFileDialog* TfmMainKolvo::sdResultat() {
  if (FDialogueSauvegarde == nullptr) {
    // made on first use, then kept, so that it reopens in the folder chosen last
    FDialogueSauvegarde = Creer<QFileDialog>(this, "sdResultat");
    FDialogueSauvegarde->setWindowTitle(tr("Sauvegarde du résultat"));
    FDialogueSauvegarde->setAcceptMode(QFileDialog::AcceptSave);
    FDialogueSauvegarde->setFileMode(QFileDialog::AnyFile);
    FDialogueSauvegarde->setDefaultSuffix(QStringLiteral("rtf"));
    FDialogueSauvegarde->setNameFilters({tr("Format texte enrichi (*.rtf)"), tr("Format texte (*.txt)")});
    // a name typed without extension takes that of the type chosen, not always "rtf"
    connect(FDialogueSauvegarde, &QFileDialog::filterSelected, FDialogueSauvegarde,
            [dialogue = FDialogueSauvegarde](const QString& filtre) {
              dialogue->setDefaultSuffix(SuffixeDuFiltre(filtre));
            });
  }
  return FDialogueSauvegarde;
}
