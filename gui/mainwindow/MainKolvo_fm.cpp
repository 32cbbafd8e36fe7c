#include "mainwindow/MainKolvo_fm.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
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
#include "mainwindow/ChoixMD.h"
#include "mainwindow/ReglagesKolvo.h"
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
  cbSeparateur->setEditText(DepuisIni(FFichierIni->ReadString(kSectionReglages, kcSeparateur, kSeparateurDefaut)));

  const auto bulle = [](const char* verbe, const char* groupe) {
    return QStringLiteral("%1 toutes les données <SG>%2</SG/>").arg(QLatin1String(verbe), QLatin1String(groupe));
  };
  btMDEXIFToutes->setToolTip(bulle("Ajouter", "EXIF"));
  btMDEXIFAucune->setToolTip(bulle("Enlever", "EXIF"));
  btMDIPTCToutes->setToolTip(bulle("Ajouter", "IPTC"));
  btMDIPTCAucune->setToolTip(bulle("Enlever", "IPTC"));

  pcResultat->setCurrentWidget(tsResFormate);
}

void TfmMainKolvo::ChoisirDossierDepart() {
  // a remembered folder that is gone gives way to the program's own, without a word
  if (FFichierIni->ValueExists(kSectionReglages, kcDossier)) {
    try {
      tvDossiers->SelectPath(DepuisIni(FFichierIni->ReadString(kSectionReglages, kcDossier, "")));
      return;
    } catch (const std::exception&) {
    }
  }
  try {
    tvDossiers->SelectPath(FDossierProgramme);
  } catch (const ECheminNonTrouve&) {
    // the program's folder vanished under it: the window opens with no folder selected
  }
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
  setWindowState(EtatQt(etat));

  FixerLargeurGauche(std::max(ini.ReadInteger(kSectionReglages, knLargeurGauche, kLargeurGaucheDefaut),
                              kLargeurMinPanneau));
  spVertMoved();
}

void TfmMainKolvo::FormDestroy() {
  TBigIniFile& ini = *FFichierIni;
  ini.WriteString(kSectionReglages, kcVersion, kVersionKolvo);
  ini.WriteString(kSectionReglages, kcDossier, VersIni(tvDossiers->GetSelectedPath()));
  ini.WriteString(kSectionReglages, kcSeparateur, VersIni(cbSeparateur->currentText()));
  ini.WriteInteger(kSectionReglages, knMasqueChoixMD, MasqueChoixMD());
  ini.WriteInteger(kSectionReglages, knLargeurGauche, pnGauche->width());
  ini.WriteInteger(kSectionReglages, knEtatFenetre, EtatIni(windowState()));

  // Position of the frame and size of the client area, as move() and resize() take them
  // back at the next start. A window that is not normal gives what it returns to.
  QRect bornes(pos(), size());
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
    const QMargins cadre = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    const QRect normale = normalGeometry();
    bornes = QRect(normale.left() - cadre.left(), normale.top() - cadre.top(), normale.width(), normale.height());
  }
  ini.WriteInteger(kSectionReglages, knGaucheFenetre, bornes.left());
  ini.WriteInteger(kSectionReglages, knHautFenetre, bornes.top());
  ini.WriteInteger(kSectionReglages, knLargeurFenetre, bornes.width());
  ini.WriteInteger(kSectionReglages, knHauteurFenetre, bornes.height());

  // a settings file that cannot be written costs the settings, nothing more
  ini.UpdateFile();
}

void TfmMainKolvo::btQuitterClick() { close(); }

void TfmMainKolvo::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormResize();
}

void TfmMainKolvo::FixerLargeurGauche(int largeur) {
  spVert->setSizes({largeur, std::max(spVert->width() - largeur - spVert->handleWidth(), 0)});
  setMinimumSize(LargeurMinClient(largeur), kHauteurMinClient);
}

void TfmMainKolvo::spVertMoved() {
  FixerLargeurGauche(LargeurGaucheDeplacee(frameGeometry().width(), pnGauche->width(), pnDroit->width()));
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
  TDelegueChoixMD::MajBulles(lbChoixMD);
}
