#include "mainwindow/MainKolvo_fm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QMoveEvent>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "BigIniFiles/BigIniFiles.h"
#include "CheminsUtf8.h"
#include "FolderTreeView/FolderTreeView.h"
#include "mainwindow/BornesEcran.h"
#include "mainwindow/ChoixMD.h"
#include "mainwindow/ConstructionRapport.h"
#include "mainwindow/ListageImages.h"
#include "mainwindow/ReglagesKolvo.h"
#include "mainwindow/TravailFenetre.h"
#include "mainwindow/ValidateurSeparateur.h"
#include "metadata/EnrImage.h"

namespace {

std::string VersIni(const QString& texte) { return texte.toStdString(); }
QString DepuisIni(std::string_view texte) {
  return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
}

Qt::WindowStates EtatQt(std::int32_t etat) {
  switch (etat) {
    case kEtatMinimise: return Qt::WindowMinimized;
    case kEtatMaximise: return Qt::WindowMaximized;
    // the program writes only the three known states; anything else opens normal
    default: return Qt::WindowNoState;
  }
}

std::int32_t EtatIni(Qt::WindowStates etat) {
  if (etat & Qt::WindowMinimized) return kEtatMinimise;
  if (etat & (Qt::WindowMaximized | Qt::WindowFullScreen)) return kEtatMaximise;
  return kEtatNormal;
}

}  // namespace

TfmMainKolvo::TfmMainKolvo(const QString& dossierProgramme, const QString& fichierIni, QWidget* parent,
                           const QString& cheminDonne)
    : QWidget(parent),
      FDossierProgramme(dossierProgramme),
      FListeImages(std::make_shared<const std::vector<TEnrNCI>>()) {
  CreerControles();
  FConstruction = new TConstructionRapport(this);
  FListage = new TListageImages(this);
  FTravail = new TTravailFenetre(this, ControlesEntrees());
  connect(FListage, &TListageImages::Termine, this, &TfmMainKolvo::ListageTermine);
  connect(FConstruction, &TConstructionRapport::Progression, ggAfficherMetaDonnees, &QProgressBar::setValue);
  connect(FConstruction, &TConstructionRapport::Terminee, this, &TfmMainKolvo::ConstructionTerminee);
  connect(FTravail, &TTravailFenetre::EntreesRendues, this, &TfmMainKolvo::MajBtAfficher);
  connect(spVert, &QSplitter::splitterMoved, this, &TfmMainKolvo::spVertMoved);
  connect(btQuitter, &QToolButton::clicked, this, &TfmMainKolvo::btQuitterClick);
  // before FormCreate, whose choice of the starting folder lists its images
  ConnecterListes();
  connect(btAfficherMetaDonnees, &QToolButton::clicked, this, &TfmMainKolvo::btAfficherMetaDonneesClick);
  // the current item changes by mouse and by keyboard; a click on it again jumps again
  connect(lbImages, &QListWidget::currentRowChanged, this, &TfmMainKolvo::lbImagesClick);
  connect(lbImages, &QListWidget::itemClicked, this, &TfmMainKolvo::lbImagesClick);
  connect(pcResultat, &QTabWidget::currentChanged, this, &TfmMainKolvo::pcResultatChange);
  connect(btCopierRes, &QToolButton::clicked, this, &TfmMainKolvo::btCopierResClick);
  connect(btSauvegarderRes, &QToolButton::clicked, this, &TfmMainKolvo::btSauvegarderResClick);
  connect(btImprimerRes, &QToolButton::clicked, this, &TfmMainKolvo::btImprimerResClick);
  FormCreate(fichierIni, cheminDonne);
}

TfmMainKolvo::~TfmMainKolvo() {
  ArreterTravaux();
  FormDestroy();
}

void TfmMainKolvo::ArreterTravaux() {
  FConstruction->Arreter();
  FConstruction->Attendre();
  FListage->Arreter();
  FListage->Attendre();
  // a print under way is given up by its object, a child of the window
}

void TfmMainKolvo::closeEvent(QCloseEvent* event) {
  if (!FTravail->AccepterFermeture()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

bool TfmMainKolvo::ConstructionEnCours() const { return FTravail->EnCours(ETravail::kConstruction); }

bool TfmMainKolvo::ListageEnCours() const { return FTravail->EnCours(ETravail::kListage); }

bool TfmMainKolvo::ImpressionEnCours() const { return FTravail->EnCours(ETravail::kImpression); }

void TfmMainKolvo::FormCreate(const QString& fichierIni, const QString& cheminDonne) {
  FFichierIni = std::make_unique<TBigIniFile>(CheminOctets(fichierIni));
  // nothing is written before close, and then the file is saved once
  FFichierIni->AutoSave = false;
  FReglages = LireReglages(*FFichierIni);
  setWindowTitle(QString::fromStdString(TitreKolvo()));
  setWindowIcon(QIcon(QStringLiteral(":/mainwindow/images/kolvo.svg")));
  AccepterDepots();

  RemplirChoixMD(FReglages[knMasqueChoixMD].entier);
  miFormatsRecents->setChecked(FReglages[knFormatsRecents].entier != 0);
  tvDossiers->BuildRoots();
  // a path named on the command line that does not exist starts the window as without it,
  // and is told once the window shows
  const bool donneChoisi = !cheminDonne.isEmpty() && ChoisirCheminDonne(cheminDonne);
  FCheminDonneIntrouvable = !cheminDonne.isEmpty() && !donneChoisi;
  if (!donneChoisi) ChoisirDossierDepart();
  FixerSeparateur(DepuisIni(FReglages[kcSeparateur].texte));

  pcResultat->setCurrentWidget(tsResFormate);
}

void TfmMainKolvo::ChoisirDossierDepart() {
  // a remembered folder that is gone gives way to the program's own, without a word
  if (FReglages[kcDossier].present) {
    try {
      // the folder is kept as the bytes that name it, UTF-8 or not
      tvDossiers->SelectPath(FReglages[kcDossier].texte);
      return;
    } catch (const std::exception&) {
    }
  }
  try {
    tvDossiers->SelectPath(CheminOctets(FDossierProgramme));
  } catch (const ECheminNonTrouve&) {
    // the program's folder vanished under it: the window opens with no folder selected
  }
}

void TfmMainKolvo::ChoisirDossier(const QString& dossier) { tvDossiers->SelectPath(CheminOctets(dossier)); }

// The one-character limit is for typing: a longer separator kept in the settings is shown
// and written back whole.
void TfmMainKolvo::FixerSeparateur(const QString& texte) {
  FValidateurSeparateur->Admettre(texte);
  cbSeparateur->setEditText(texte);
}

void TfmMainKolvo::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // a window restored from the task bar is shown again by the system, not by the program
  if (!event->spontaneous()) {
    FormShow();
    SignalerCheminIntrouvable();
  }
}

void TfmMainKolvo::SignalerCheminIntrouvable() {
  if (!FCheminDonneIntrouvable) return;
  FCheminDonneIntrouvable = false;
  // after the show has run its course, so that the message stands over the window
  QTimer::singleShot(0, this, [this] { MontrerBoiteAvertissement(QString::fromUtf8(ECheminNonTrouve().what())); });
}

void TfmMainKolvo::MontrerBoiteAvertissement(const QString& texte) { QMessageBox::warning(this, windowTitle(), texte); }

void TfmMainKolvo::FormShow() {
  const TReglages& r = FReglages;
  const std::int32_t etat = r[knEtatFenetre].entier;
  TRectangle lues{kGaucheDefaut, kHautDefaut, kLargeurDefaut, kHauteurDefaut};
  if (etat == kEtatNormal) {
    lues = {r[knGaucheFenetre].entier, r[knHautFenetre].entier, r[knLargeurFenetre].entier, r[knHauteurFenetre].entier};
  }
  // A screen unplugged since, or a hand-edited file, must not give a window out of sight or
  // larger than any screen: the bounds come back onto today's screens, and are written so.
  QList<QRect> ecrans;
  for (const QScreen* ecran : QGuiApplication::screens()) ecrans.append(ecran->availableGeometry());
  const QRect bornes = RamenerSurEcrans(lues, frameGeometry().size() - size(), ecrans, minimumSize());
  move(bornes.topLeft());
  resize(bornes.size());
  // the bounds above are what a minimised or maximised window returns to
  FBornesNormales = QRect(pos(), size());
  setWindowState(EtatQt(etat));

  FLargeurGaucheMemorisee = std::max(r[knLargeurGauche].entier, kLargeurMinPanneau);
  AppliquerLargeurMemorisee();
  // Qt gives a maximised window its size after this event: measured now, the rules would
  // narrow the left panel to fit 800 pixels and the width would drift at every start.
  FTailleAuMontrage = size();
  FDispositionEnAttente = (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

void TfmMainKolvo::FormDestroy() {
  TReglages& r = FReglages;
  r[kcVersion].texte = TexteVersion();
  r[kcDossier].texte = CheminSelectionne();
  r[kcSeparateur].texte = VersIni(cbSeparateur->currentText());
  r[knMasqueChoixMD].entier = MasqueChoixMD();
  r[knLargeurGauche].entier = pnGauche->width();
  r[knEtatFenetre].entier = EtatIni(windowState());

  const QRect bornes = BornesAEcrire();
  r[knGaucheFenetre].entier = bornes.left();
  r[knHautFenetre].entier = bornes.top();
  r[knLargeurFenetre].entier = bornes.width();
  r[knHauteurFenetre].entier = bornes.height();
  r[knFormatsRecents].entier = miFormatsRecents->isChecked() ? 1 : 0;

  EcrireReglages(*FFichierIni, r);
  // a settings file that cannot be written costs the settings, nothing more
  FFichierIni->UpdateFile();
}

void TfmMainKolvo::btQuitterClick() { close(); }

// Position of the frame and size of the client area, as move() and resize() take them back
// at the next start. A window that is not normal gives what it returns to.
QRect TfmMainKolvo::BornesAEcrire() const {
  if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return FBornesNormales;
  return QRect(pos(), size());
}

void TfmMainKolvo::RetenirBornesNormales() {
  if (isVisible() && !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
    FBornesNormales = QRect(pos(), size());
}

void TfmMainKolvo::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  RetenirBornesNormales();
  if (FDispositionEnAttente && size() != FTailleAuMontrage) {
    FDispositionEnAttente = false;
    AppliquerLargeurMemorisee();
    return;
  }
  FormResize();
}

void TfmMainKolvo::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  RetenirBornesNormales();
}
