#include "FolderTreeView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "CheminsUtf8.h"
#include "DriveCaption.h"
#include "SousDossiers.h"
#include "TexteAffiche.h"

// Outside any namespace, as Qt requires; the resources live in a static library, so
// they must be named once to be linked in.
static void ChargerRessourcesDossiers() { Q_INIT_RESOURCE(FolderTreeView); }

namespace {

constexpr int kIndentation = 19;
const QString kPlaceholder = QStringLiteral("*");

// An empty path stays empty: it stands for no folder.
std::string AvecBarre(std::string chemin) {
  if (!chemin.empty() && chemin.back() != '/') chemin += '/';
  return chemin;
}

// The roots come as text from Qt; the tree works on the bytes that name them.
std::string Octets(const QString& chemin) { return CheminOctets(chemin); }

TImageNoeud ImageDuGenre(TGenreVolume genre) {
  switch (genre) {
    case TGenreVolume::Amovible: return imFloppy;
    case TGenreVolume::Fixe: return imHardDisk;
    case TGenreVolume::Distant: return imNetwork;
    case TGenreVolume::Optique: return imCdrom;
    case TGenreVolume::Memoire: return imRam;
  }
  return imHardDisk;
}

// The mount point of the volume holding a folder: the one mounted deepest along its path.
std::string LecteurDe(const std::vector<TVolume>& volumes, const std::string& dossier) {
  std::string lecteur;
  for (const TVolume& volume : volumes) {
    const std::string point = AvecBarre(Octets(volume.PointMontage));
    if (dossier.starts_with(point) && point.size() > lecteur.size()) lecteur = point;
  }
  return lecteur;
}

}  // namespace

ECheminNonTrouve::ECheminNonTrouve() : std::runtime_error("Chemin non trouvé.") {}

TFolderTreeView::TFolderTreeView(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  setUniformRowHeights(true);
  setIndentation(kIndentation);
  setIconSize(QSize(16, 16));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  viewport()->setMouseTracking(true);  // the path hint follows the mouse without a button down

  // The selection stays as visible as with the focus.
  QPalette palette = this->palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(palette);

  LoadImages();

  FolderMenu = new QMenu(this);
  FolderMenu->setObjectName(QStringLiteral("FolderMenu"));
  RefreshItem = FolderMenu->addAction(QStringLiteral("&Rafraîchir"));
  RefreshItem->setObjectName(QStringLiteral("RefreshItem"));
  RefreshItem->setShortcut(QKeySequence(Qt::Key_F5));
  RefreshItem->setShortcutContext(Qt::WidgetShortcut);
  addAction(RefreshItem);  // so that F5 works while the tree has the focus
  connect(RefreshItem, &QAction::triggered, this, &TFolderTreeView::RefreshItemClick);
  connect(FolderMenu, &QMenu::aboutToShow, this, &TFolderTreeView::PopupMenuPopup);

  // Qt announces an expansion once the rows are laid out and before anything is painted
  // or animated, so the placeholder is gone before the user could see it.
  connect(this, &QTreeView::expanded, this, &TFolderTreeView::RemplirAuDeploiement);
  connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
    PopupMenuPopup();
    emit Change(SelectedNode());
  });
  PopupMenuPopup();
}

void TFolderTreeView::LoadImages() {
  ChargerRessourcesDossiers();
  static const char* const kFichiers[] = {"bm_bureau",    "bm_mes_documents", "bm_floppy",
                                          "bm_hard_disk", "bm_cdrom",         "bm_network",
                                          "bm_ram",       "bm_folder_close",  "bm_folder_open"};
  for (const char* fichier : kFichiers)
    FolderImages.append(QStringLiteral(":/FolderTreeView/images/%1.svg").arg(QLatin1String(fichier)));
}

QIcon TFolderTreeView::IconeNoeud(TImageNoeud imageIndex, TImageNoeud selectedIndex) {
  // One icon per pair of pictures, shared by every node that shows it.
  QIcon& icone = Icones[{imageIndex, selectedIndex}];
  if (icone.isNull()) {
    // The view draws a selected row with the icon's Selected mode.
    icone.addFile(FolderImages.at(imageIndex), QSize(), QIcon::Normal);
    icone.addFile(FolderImages.at(selectedIndex), QSize(), QIcon::Selected);
  }
  return icone;
}

void TFolderTreeView::InitNode(TNoeudDossier* node, TImageNoeud imageIndex, TImageNoeud selectedIndex) {
  if (imageIndex != imAucune) node->setIcon(0, IconeNoeud(imageIndex, selectedIndex));
}

void TFolderTreeView::AddPlaceholder(TNoeudDossier* node) {
  auto* placeholder = new TNoeudDossier;
  placeholder->setText(0, kPlaceholder);
  InitNode(placeholder, imAucune, imAucune);
  node->addChild(placeholder);
}

TNoeudDossier* TFolderTreeView::InitShellNode(const QString& caption, const std::string& path, TImageNoeud image) {
  auto* node = new TNoeudDossier;
  node->setText(0, caption);
  addTopLevelItem(node);
  InitNode(node, image, image);
  node->Info.Chemin = AvecBarre(path);
  if (AUnSousDossier(path)) AddPlaceholder(node);
  return node;
}

void TFolderTreeView::AddShellRoots(const TRacinesSysteme& racines) {
  if (!racines.DossiersShellConnus) return;
  const std::string bureau = Octets(racines.Bureau);
  DesktopNode = InitShellNode(QStringLiteral("Bureau"), bureau, imBureau);
  // Without a documents folder, the one of that name at the root of the desktop's drive.
  std::string documents = Octets(racines.Documents);
  const std::string lecteurDuBureau = LecteurDe(racines.Volumes, AvecBarre(bureau));
  if (documents.empty() && !lecteurDuBureau.empty()) documents = lecteurDuBureau + "Mes Documents";
  PersonalNode = InitShellNode(QStringLiteral("Mes Documents"), documents, imMesDocuments);
}

void TFolderTreeView::BuildRoots() {
  const TRacinesSysteme racines = SourceRacines();
  if (_ShowShellNodes) AddShellRoots(racines);
  // Drives are not listed now: each gets a placeholder whatever it holds.
  for (const TVolume& volume : racines.Volumes) {
    auto* node = new TNoeudDossier;
    node->setText(0, DriveCaption(volume));
    addTopLevelItem(node);
    const TImageNoeud image = ImageDuGenre(volume.Genre);
    InitNode(node, image, image);
    node->Info.Chemin = AvecBarre(Octets(volume.PointMontage));
    AddPlaceholder(node);
  }
}

namespace {

// The name of a node's folder within its parent's.
std::string NomDansLeParent(const TNoeudDossier* noeud) {
  std::string chemin = noeud->Info.Chemin;
  chemin.pop_back();  // its "/"
  return chemin.substr(chemin.rfind('/') + 1);
}

}  // namespace

TNoeudDossier* TFolderTreeView::NouveauNoeud(const std::string& base, const TNomDossier& nom) {
  auto* enfant = new TNoeudDossier;
  enfant->setText(0, nom.second);
  InitNode(enfant, imFolderClose, imFolderOpen);
  enfant->Info.Chemin = base + nom.first + '/';
  if (AUnSousDossier(enfant->Info.Chemin)) AddPlaceholder(enfant);
  return enfant;
}

void TFolderTreeView::FillNode(TNoeudDossier* node) {
  qDeleteAll(node->takeChildren());

  const std::string base = node->Info.Chemin;
  std::vector<TNomDossier> noms = SousDossiers(base);
  std::sort(noms.begin(), noms.end(), TOrdreDossiers());

  QList<QTreeWidgetItem*> enfants;
  enfants.reserve(static_cast<qsizetype>(noms.size()));
  for (const TNomDossier& nom : noms) enfants.append(NouveauNoeud(base, nom));
  node->addChildren(enfants);
  node->Info.Lu = true;
}

bool TFolderTreeView::AjouterSousDossiersNouveaux(TNoeudDossier* node) {
  const std::string base = node->Info.Chemin;
  const TOrdreDossiers ordre;
  bool ajoute = false;
  for (const TNomDossier& nom : SousDossiers(base)) {
    if (FindChildIndex(node, base + nom.first + '/')) continue;
    // in its place among the others, which stay as they are, opened or not
    int place = 0;
    while (place < node->childCount()) {
      const TNoeudDossier* voisin = TNoeudDossier::De(node->child(place));
      if (voisin && ordre(nom, TNomDossier(NomDansLeParent(voisin), voisin->text(0)))) break;
      ++place;
    }
    node->insertChild(place, NouveauNoeud(base, nom));
    ajoute = true;
  }
  return ajoute;
}

void TFolderTreeView::RemplirAuDeploiement(const QModelIndex& index) {
  TNoeudDossier* node = TNoeudDossier::De(itemFromIndex(index));
  if (node && !node->Info.Lu) FillNode(node);
}

TNoeudDossier* TFolderTreeView::FindChildIndex(TNoeudDossier* node, const std::string& chemin) {
  for (int i = 0; i < node->childCount(); ++i) {
    TNoeudDossier* enfant = TNoeudDossier::De(node->child(i));
    if (enfant && enfant->Info.Chemin == chemin) return enfant;
  }
  return nullptr;
}

TNoeudDossier* TFolderTreeView::RacineDe(const std::string& chemin) const {
  if (_ShowShellNodes) {
    for (QTreeWidgetItem* shell : {DesktopNode, PersonalNode}) {
      TNoeudDossier* racine = TNoeudDossier::De(shell);
      if (racine && !racine->Info.Chemin.empty() && chemin.starts_with(racine->Info.Chemin)) return racine;
    }
  }
  // The drive holding the path is the one mounted deepest along it.
  TNoeudDossier* lecteur = nullptr;
  for (int i = 0; i < topLevelItemCount(); ++i) {
    TNoeudDossier* racine = TNoeudDossier::De(topLevelItem(i));
    if (racine && !racine->Info.Chemin.empty() && chemin.starts_with(racine->Info.Chemin) &&
        (!lecteur || racine->Info.Chemin.size() > lecteur->Info.Chemin.size()))
      lecteur = racine;
  }
  return lecteur;
}

TNoeudDossier* TFolderTreeView::Descendre(const std::string& chemin) {
  TNoeudDossier* courant = RacineDe(chemin);
  if (!courant) return nullptr;

  // Walk down one component at a time; a component that the tree does not show (a
  // folder beginning with a full stop) leaves the walk on its nearest shown ancestor.
  std::string prefixe = courant->Info.Chemin;
  while (prefixe.size() < chemin.size()) {
    if (!courant->Info.Lu) FillNode(courant);
    prefixe = chemin.substr(0, chemin.find('/', prefixe.size()) + 1);
    TNoeudDossier* enfant = FindChildIndex(courant, prefixe);
    // a folder made since its parent was read: the parent learns of its new sub-folders
    if (!enfant && AjouterSousDossiersNouveaux(courant)) enfant = FindChildIndex(courant, prefixe);
    if (!enfant) break;
    courant = enfant;
  }
  return courant;
}

bool TFolderTreeView::Choisir(const std::string& path, bool exact) {
  if (path == GetSelectedPath()) return true;
  std::error_code erreur;
  if (path.empty() || !std::filesystem::is_directory(CheminSysteme(path), erreur)) throw ECheminNonTrouve();

  const std::string chemin = AvecBarre(path);
  TNoeudDossier* noeud = Descendre(chemin);
  const bool atteint = noeud && noeud->Info.Chemin == chemin;
  if (!noeud || (exact && !atteint)) return false;
  for (QTreeWidgetItem* parent = noeud->parent(); parent; parent = parent->parent()) parent->setExpanded(true);
  setCurrentItem(noeud);
  scrollToItem(noeud);
  return atteint;
}

void TFolderTreeView::SelectPath(const std::string& path) { Choisir(path, false); }

bool TFolderTreeView::SelectExactPath(const std::string& path) { return Choisir(path, true); }

QTreeWidgetItem* TFolderTreeView::SelectedNode() const {
  const QList<QTreeWidgetItem*> choisis = selectedItems();
  return choisis.isEmpty() ? nullptr : choisis.first();
}

std::string TFolderTreeView::GetSelectedPath() const { return GetNodePath(SelectedNode()); }

std::string TFolderTreeView::GetNodePath(QTreeWidgetItem* node) const {
  const TNoeudDossier* noeud = TNoeudDossier::De(node);
  return noeud ? noeud->Info.Chemin : std::string();
}

void TFolderTreeView::RefreshSelected() {
  TNoeudDossier* choisi = TNoeudDossier::De(SelectedNode());
  if (!choisi) return;

  if (choisi->Info.Lu) {
    qDeleteAll(choisi->takeChildren());
    choisi->Info.Lu = false;
  }
  // A drive may hold another medium now: show its new label and serial number.
  if (!choisi->parent() && choisi != DesktopNode && choisi != PersonalNode) {
    TVolume volume;  // a volume no longer mounted gets the short caption
    const std::string& chemin = choisi->Info.Chemin;
    volume.PointMontage = CheminTexte(chemin.size() > 1 ? chemin.substr(0, chemin.size() - 1) : chemin);
    for (const TVolume& monte : SourceRacines().Volumes) {
      if (AvecBarre(Octets(monte.PointMontage)) == chemin) volume = monte;
    }
    choisi->setText(0, DriveCaption(volume));
  }
  FillNode(choisi);
}

QItemSelectionModel::SelectionFlags TFolderTreeView::selectionCommand(const QModelIndex& index,
                                                                      const QEvent* event) const {
  // Once a folder is chosen the tree always has one: the owner keeps the selected folder
  // as its setting, and a Ctrl+click or a click below the rows must not silently turn it
  // into none.
  const QItemSelectionModel::SelectionFlags commande = QTreeWidget::selectionCommand(index, event);
  if (!index.isValid() || commande.testFlag(QItemSelectionModel::Deselect)) return QItemSelectionModel::NoUpdate;
  return commande;
}

void TFolderTreeView::mousePressEvent(QMouseEvent* event) {
  // The popup acts on the selected folder, so a right click must not move the selection.
  if (event->button() == Qt::RightButton) {
    event->accept();
    return;
  }
  QTreeWidget::mousePressEvent(event);
}

void TFolderTreeView::mouseMoveEvent(QMouseEvent* event) {
  UpdateHint(event->position().toPoint());
  QTreeWidget::mouseMoveEvent(event);
}

void TFolderTreeView::UpdateHint(const QPoint& position) {
  const QString chemin = TexteAffiche(GetNodePath(itemAt(position)));
  // Within the same node the hint on screen stays; a new path withdraws it first.
  if (toolTip() == chemin) return;
  QToolTip::hideText();
  setToolTip(chemin);
}

void TFolderTreeView::contextMenuEvent(QContextMenuEvent* event) {
  FolderMenu->popup(event->globalPos());
  event->accept();
}

void TFolderTreeView::PopupMenuPopup() { RefreshItem->setEnabled(TNoeudDossier::De(SelectedNode()) != nullptr); }

void TFolderTreeView::RefreshItemClick() { RefreshSelected(); }
