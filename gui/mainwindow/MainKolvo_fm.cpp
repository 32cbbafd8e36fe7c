#include "mainwindow/MainKolvo_fm.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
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

// The folder that a path given from outside stands for: the folder itself, or the folder of
// a file; a path where nothing exists stays as it is, for the tree to refuse it. "." and ".."
// are resolved by name, links are not, as the tree shows them.
QString DossierDuChemin(const QString& chemin) {
  const QFileInfo info(chemin);
  const QString absolu = QDir::cleanPath(info.absoluteFilePath());
  if (info.exists() && !info.isDir()) return QFileInfo(absolu).path();
  return absolu;
}

// The first local path of a drag from a file manager; empty when it carries none.
QString CheminDepose(const QMimeData* donnees) {
  if (donnees == nullptr || !donnees->hasUrls()) return {};
  for (const QUrl& url : donnees->urls()) {
    if (url.isLocalFile()) return url.toLocalFile();
  }
  return {};
}

void AccepterSiCheminExistant(QDragMoveEvent* event) {
  const QString chemin = CheminDepose(event->mimeData());
  if (!chemin.isEmpty() && QFileInfo::exists(chemin)) event->acceptProposedAction();
}

// A drag of files from a file manager belongs to the window, even over a control that takes
// dropped text: the separator box would take the first character of the path.
class TDepotsALaFenetre final : public QObject {
public:
  TDepotsALaFenetre(QObject* fenetre, std::function<void(QDropEvent*)> deposer)
      : QObject(fenetre), deposer_(std::move(deposer)) {}

  bool eventFilter(QObject* /*controle*/, QEvent* evenement) override {
    switch (evenement->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop: {
        auto* depot = static_cast<QDropEvent*>(evenement);
        if (CheminDepose(depot->mimeData()).isEmpty()) return false;
        if (evenement->type() == QEvent::Drop) {
          deposer_(depot);
        } else {
          AccepterSiCheminExistant(static_cast<QDragMoveEvent*>(depot));
        }
        return true;
      }
      default:
        return false;
    }
  }

private:
  std::function<void(QDropEvent*)> deposer_;
};

}  // namespace

TfmMainKolvo::TfmMainKolvo(const QString& dossierProgramme, const QString& fichierIni, QWidget* parent,
                           const QString& cheminDonne)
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
  FormCreate(fichierIni, cheminDonne);
}

TfmMainKolvo::~TfmMainKolvo() { FormDestroy(); }

void TfmMainKolvo::FormCreate(const QString& fichierIni, const QString& cheminDonne) {
  FFichierIni = std::make_unique<TBigIniFile>(QFile::encodeName(fichierIni).toStdString());
  // nothing is written before close, and then the file is saved once
  FFichierIni->AutoSave = false;
  setWindowTitle(QStringLiteral("Kolvo v 1.00"));
  setWindowIcon(QIcon(QStringLiteral(":/mainwindow/images/kolvo.svg")));
  setAcceptDrops(true);
  auto* depots = new TDepotsALaFenetre(this, [this](QDropEvent* depot) { dropEvent(depot); });
  for (QWidget* controle : findChildren<QWidget*>()) {
    if (controle->acceptDrops()) controle->installEventFilter(depots);
  }

  RemplirChoixMD(FFichierIni->ReadInteger(kSectionReglages, knMasqueChoixMD, kMasqueChoixMDDefaut));
  tvDossiers->BuildRoots();
  // a path named on the command line that does not exist starts the window as without it,
  // and is told once the window shows
  const bool donneChoisi = !cheminDonne.isEmpty() && ChoisirCheminDonne(cheminDonne);
  FCheminDonneIntrouvable = !cheminDonne.isEmpty() && !donneChoisi;
  if (!donneChoisi) ChoisirDossierDepart();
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

void TfmMainKolvo::ChoisirDossier(const QString& dossier) { tvDossiers->SelectPath(dossier); }

bool TfmMainKolvo::ChoisirCheminDonne(const QString& chemin) {
  try {
    ChoisirDossier(DossierDuChemin(chemin));
    return true;
  } catch (const ECheminNonTrouve&) {
    return false;
  }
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
  QTimer::singleShot(0, this, [this] { AfficherMessage(QString::fromUtf8(ECheminNonTrouve().what())); });
}

void TfmMainKolvo::AfficherMessage(const QString& texte) {
  QMessageBox::warning(this, windowTitle(), texte);
}

void TfmMainKolvo::dragEnterEvent(QDragEnterEvent* event) { AccepterSiCheminExistant(event); }

void TfmMainKolvo::dragMoveEvent(QDragMoveEvent* event) { AccepterSiCheminExistant(event); }

void TfmMainKolvo::dropEvent(QDropEvent* event) {
  const QString chemin = CheminDepose(event->mimeData());
  if (chemin.isEmpty()) return;
  event->acceptProposedAction();
  // the folder may have gone between the drag's start and the drop
  if (!ChoisirCheminDonne(chemin)) AfficherMessage(QString::fromUtf8(ECheminNonTrouve().what()));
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
