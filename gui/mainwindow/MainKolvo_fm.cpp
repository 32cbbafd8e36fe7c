#include "mainwindow/MainKolvo_fm.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QProgressBar>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <string>
#include <string_view>

#include "BigIniFiles/BigIniFiles.h"
#include "FolderTreeView/FolderTreeView.h"
#include "mainwindow/ReglagesKolvo.h"
#include "mainwindow/ValidateurSeparateur.h"
#include "metadata/EnrImage.h"

namespace {

std::string VersIni(const QString& texte) { return texte.toStdString(); }
QString DepuisIni(std::string_view texte) { return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size())); }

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

TRectangle Releve(const QWidget* w) { return {w->x(), w->y(), w->width(), w->height()}; }

}  // namespace

TfmMainKolvo::TfmMainKolvo(const QString& dossierProgramme, const QString& fichierIni, QWidget* parent)
    : QWidget(parent), FDossierProgramme(dossierProgramme) {
  CreerControles();
  connect(spVert, &QSplitter::splitterMoved, this, &TfmMainKolvo::spVertMoved);
  connect(btQuitter, &QToolButton::clicked, this, &TfmMainKolvo::btQuitterClick);
  FormCreate(fichierIni);
}

TfmMainKolvo::~TfmMainKolvo() { FormDestroy(); }

void TfmMainKolvo::FormCreate(const QString& fichierIni) {
  FFichierIni = std::make_unique<TBigIniFile>(QFile::encodeName(fichierIni).toStdString());
  // nothing is written before close, and then the file is saved once
  FFichierIni->AutoSave = false;
  setWindowTitle(QStringLiteral("Kolvo v 1.00"));

  RemplirChoixMD(FFichierIni->ReadInteger(kSectionReglages, knMasqueChoixMD, kMasqueChoixMDDefaut));
  tvDossiers->BuildRoots();
  ChoisirDossierDepart();
  FixerSeparateur(DepuisIni(FFichierIni->ReadString(kSectionReglages, kcSeparateur, kSeparateurDefaut)));

  const auto bulle = [](const char* verbe, const char* groupe) {
    return QStringLiteral("%1 toutes les données <SG>%2</SG/>").arg(QLatin1String(verbe), QLatin1String(groupe));
  };
  btMDEXIFToutes->setToolTip(bulle("Ajouter", "EXIF"));
  btMDEXIFAucune->setToolTip(bulle("Enlever", "EXIF"));
  btMDIPTCToutes->setToolTip(bulle("Ajouter", "IPTC"));
  btMDIPTCAucune->setToolTip(bulle("Enlever", "IPTC"));

  pcResultat->setCurrentWidget(tsResFormate);
}

void TfmMainKolvo::RemplirChoixMD(int masque) {
  FNbChoixMDCoches = 0;
  for (int i = 0; i < kNbItems; ++i) {
    auto* item = new QListWidgetItem(DepuisIni(LibellesMD[static_cast<std::size_t>(i)]), lbChoixMD);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // bits above the 27 items are ignored
    const bool coche = (masque & (1 << i)) != 0;
    item->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
    if (coche) ++FNbChoixMDCoches;
  }
  lbChoixMD->setCurrentRow(0);
}

int TfmMainKolvo::MasqueChoixMD() const {
  int masque = 0;
  for (int i = 0; i < lbChoixMD->count(); ++i) {
    if (lbChoixMD->item(i)->checkState() == Qt::Checked) masque |= 1 << i;
  }
  return masque;
}

void TfmMainKolvo::ChoisirDossierDepart() {
  // a remembered folder that is gone gives way to the program's own, without a word
  if (FFichierIni->ValueExists(kSectionReglages, kcDossier)) {
    try {
      // the folder is kept as the bytes that name it, UTF-8 or not
      tvDossiers->SelectPath(FFichierIni->ReadString(kSectionReglages, kcDossier, ""));
      return;
    } catch (const std::exception&) {
    }
  }
  try {
    tvDossiers->SelectPath(QFile::encodeName(FDossierProgramme).toStdString());
  } catch (const ECheminNonTrouve&) {
    // the program's folder vanished under it: the window opens with no folder selected
  }
}

// The one-character limit is for typing: a longer separator kept in the settings is shown
// and written back whole.
void TfmMainKolvo::FixerSeparateur(const QString& texte) {
  FValidateurSeparateur->Admettre(texte);
  cbSeparateur->setEditText(texte);
}

void TfmMainKolvo::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // a window restored from the task bar is shown again by the system, not by the program
  if (!event->spontaneous()) FormShow();
}

void TfmMainKolvo::FormShow() {
  const TBigIniFile& ini = *FFichierIni;
  const std::int32_t etat = ini.ReadInteger(kSectionReglages, knEtatFenetre, kEtatFenetreDefaut);
  if (etat != kEtatNormal) {
    move(kGaucheDefaut, kHautDefaut);
    resize(kLargeurDefaut, kHauteurDefaut);
  } else {
    const int gauche = ini.ReadInteger(kSectionReglages, knGaucheFenetre, kGaucheDefaut);
    const int haut = ini.ReadInteger(kSectionReglages, knHautFenetre, kHautDefaut);
    move(gauche, haut);
    const int largeur = ini.ReadInteger(kSectionReglages, knLargeurFenetre, kLargeurDefaut);
    const int hauteur = ini.ReadInteger(kSectionReglages, knHauteurFenetre, kHauteurDefaut);
    resize(largeur, hauteur);
  }
  // the bounds above are what a minimised or maximised window returns to
  FBornesNormales = QRect(pos(), size());
  setWindowState(EtatQt(etat));

  FLargeurGaucheMemorisee =
      std::max(ini.ReadInteger(kSectionReglages, knLargeurGauche, kLargeurGaucheDefaut), kLargeurMinPanneau);
  AppliquerLargeurMemorisee();
  // Qt gives a maximised window its size after this event: measured now, the rules would
  // narrow the left panel to fit 800 pixels and the width would drift at every start.
  FTailleAuMontrage = size();
  FDispositionEnAttente = (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

void TfmMainKolvo::AppliquerLargeurMemorisee() {
  FixerLargeurGauche(FLargeurGaucheMemorisee);
  spVertMoved();
}

void TfmMainKolvo::FormDestroy() {
  TBigIniFile& ini = *FFichierIni;
  ini.WriteString(kSectionReglages, kcVersion, kVersionKolvo);
  ini.WriteString(kSectionReglages, kcDossier, tvDossiers->GetSelectedPath());
  ini.WriteString(kSectionReglages, kcSeparateur, VersIni(cbSeparateur->currentText()));
  ini.WriteInteger(kSectionReglages, knMasqueChoixMD, MasqueChoixMD());
  ini.WriteInteger(kSectionReglages, knLargeurGauche, pnGauche->width());
  ini.WriteInteger(kSectionReglages, knEtatFenetre, EtatIni(windowState()));

  const QRect bornes = BornesAEcrire();
  ini.WriteInteger(kSectionReglages, knGaucheFenetre, bornes.left());
  ini.WriteInteger(kSectionReglages, knHautFenetre, bornes.top());
  ini.WriteInteger(kSectionReglages, knLargeurFenetre, bornes.width());
  ini.WriteInteger(kSectionReglages, knHauteurFenetre, bornes.height());

  // a settings file that cannot be written costs the settings, nothing more
  ini.UpdateFile();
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

void TfmMainKolvo::FixerLargeurGauche(int largeur) {
  spVert->setSizes({largeur, std::max(spVert->width() - largeur - spVert->handleWidth(), 0)});
}

void TfmMainKolvo::FixerTailleMinimale() { setMinimumSize(LargeurMinClient(pnGauche->width()), kHauteurMinClient); }

void TfmMainKolvo::spVertMoved() {
  FixerLargeurGauche(LargeurGaucheDeplacee(frameGeometry().width(), pnGauche->width(), pnDroit->width()));
  FixerTailleMinimale();
  TDisposition d = ReleverDisposition();
  DisposerGauche(d, pnGauche->width());
  AppliquerDisposition(d);
  FormResize();
}

void TfmMainKolvo::FormResize() {
  TDisposition d = ReleverDisposition();
  DisposerSelonTaille(d, pnDroit->width(), height());
  AppliquerDisposition(d);
}

// Each control that the layout rules place, beside its figures.
TfmMainKolvo::TLiensDisposition TfmMainKolvo::LiensDisposition() const {
  return {{
      {&TDisposition::tvDossiers, tvDossiers},
      {&TDisposition::btLectRecurs, btLectRecurs},
      {&TDisposition::btExplorer, btExplorer},
      {&TDisposition::stImages, stImages},
      {&TDisposition::lbImages, lbImages},
      {&TDisposition::btImgsToutes, btImgsToutes},
      {&TDisposition::btImgsAucune, btImgsAucune},
      {&TDisposition::lbChoixMD, lbChoixMD},
      {&TDisposition::btMDEXIFToutes, btMDEXIFToutes},
      {&TDisposition::btMDEXIFAucune, btMDEXIFAucune},
      {&TDisposition::bvChoixMD1, bvChoixMD1},
      {&TDisposition::btMDIPTCToutes, btMDIPTCToutes},
      {&TDisposition::btMDIPTCAucune, btMDIPTCAucune},
      {&TDisposition::bvChoixMD2, bvChoixMD2},
      {&TDisposition::btAfficherMetaDonnees, btAfficherMetaDonnees},
      {&TDisposition::ggAfficherMetaDonnees, ggAfficherMetaDonnees},
      {&TDisposition::stSeparateur, stSeparateur},
      {&TDisposition::cbSeparateur, cbSeparateur},
      {&TDisposition::pcResultat, pcResultat},
      {&TDisposition::btCopierRes, btCopierRes},
      {&TDisposition::btSauvegarderRes, btSauvegarderRes},
      {&TDisposition::btImprimerRes, btImprimerRes},
      {&TDisposition::btQuitter, btQuitter},
  }};
}

TDisposition TfmMainKolvo::ReleverDisposition() const {
  TDisposition d;
  for (const auto& [champ, controle] : LiensDisposition()) d.*champ = Releve(controle);
  return d;
}

void TfmMainKolvo::AppliquerDisposition(const TDisposition& d) {
  for (const auto& [champ, controle] : LiensDisposition()) {
    const TRectangle& r = d.*champ;
    controle->setGeometry(r.Left, r.Top, r.Width, r.Height);
  }
  // four columns, each a quarter of the room inside the list's frame, rounded down so that
  // the four never overflow into a scroll bar
  const int interieur = lbChoixMD->width() - 2 * lbChoixMD->frameWidth();
  lbChoixMD->setGridSize(QSize(interieur / 4, 14));
}
