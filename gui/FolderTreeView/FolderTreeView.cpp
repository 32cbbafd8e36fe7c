#include "FolderTreeView.h"

#include <QAction>
#include <QCollator>
#include <QContextMenuEvent>
#include <QDirIterator>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <algorithm>

#include "DriveCaption.h"

// Outside any namespace, as Qt requires; the resources live in a static library, so
// they must be named once to be linked in.
static void ChargerRessourcesDossiers() { Q_INIT_RESOURCE(FolderTreeView); }

namespace {

constexpr int kIndentation = 19;
const QString kPlaceholder = QStringLiteral("*");

// An empty path stays empty: it stands for no folder.
QString AvecBarre(const QString& chemin) {
  return chemin.isEmpty() || chemin.endsWith(u'/') ? chemin : chemin + u'/';
}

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

// Calls montre(name) for each sub-folder the tree shows, in listing order, until it
// answers false. Every entry kind is looked at, hidden and system ones included; folders
// whose name begins with a full stop are never shown. An empty path stands for no folder:
// it must not list the current one.
template <typename Rappel>
void PourChaqueSousDossier(const QString& dossier, Rappel montre) {
  if (dossier.isEmpty()) return;
  QDirIterator entrees(dossier, QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  while (entrees.hasNext()) {
    entrees.next();
    if (!entrees.fileName().startsWith(u'.') && !montre(entrees.fileName())) return;
  }
}

// The mount point of the volume holding a folder: the one mounted deepest along its path.
QString LecteurDe(const std::vector<TVolume>& volumes, const QString& dossier) {
  QString lecteur;
  for (const TVolume& volume : volumes) {
    const QString point = AvecBarre(volume.PointMontage);
    if (dossier.startsWith(point) && point.size() > lecteur.size()) lecteur = point;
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
  connect(this, &QTreeView::expanded, this, &TFolderTreeView::CanExpand);
  connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
    PopupMenuPopup();
    emit Change(SelectedNode());
  });
  PopupMenuPopup();
}

void TFolderTreeView::LoadImages() {
  ChargerRessourcesDossiers();
  static const char* const kFichiers[] = {
      "bm_bureau",  "bm_mes_documents", "bm_floppy",        "bm_hard_disk",   "bm_cdrom",
      "bm_network", "bm_ram",           "bm_folder_close", "bm_folder_open"};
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
  node->ImageIndex = imageIndex;
  node->SelectedIndex = selectedIndex;
  if (imageIndex != imAucune) node->setIcon(0, IconeNoeud(imageIndex, selectedIndex));
}

void TFolderTreeView::AddPlaceholder(TNoeudDossier* node) {
  auto* placeholder = new TNoeudDossier;
  placeholder->setText(0, kPlaceholder);
  InitNode(placeholder, imAucune, imAucune);
  node->addChild(placeholder);
}

TNoeudDossier* TFolderTreeView::InitShellNode(const QString& caption, const QString& path,
                                              TImageNoeud image) {
  auto* node = new TNoeudDossier;
  node->setText(0, caption);
  addTopLevelItem(node);
  InitNode(node, image, image);
  node->Info.Chemin = AvecBarre(path);
  if (HasSubFolders(path)) AddPlaceholder(node);
  return node;
}

void TFolderTreeView::AddShellRoots(const TRacinesSysteme& racines) {
  if (!racines.DossiersShellConnus) return;
  DesktopNode = InitShellNode(QStringLiteral("Bureau"), racines.Bureau, imBureau);
  // Without a documents folder, the one of that name at the root of the desktop's drive.
  QString documents = racines.Documents;
  const QString lecteurDuBureau = LecteurDe(racines.Volumes, AvecBarre(racines.Bureau));
  if (documents.isEmpty() && !lecteurDuBureau.isEmpty()) documents = lecteurDuBureau + QStringLiteral("Mes Documents");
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
    node->Info.Chemin = AvecBarre(volume.PointMontage);
    AddPlaceholder(node);
  }
}

bool TFolderTreeView::HasSubFolders(const QString& path) {
  bool trouve = false;
  PourChaqueSousDossier(path, [&trouve](const QString&) {
    trouve = true;
    return false;  // the first one is enough
  });
  return trouve;
}

void TFolderTreeView::FillNode(TNoeudDossier* node) {
  qDeleteAll(node->takeChildren());

  const QString base = node->Info.Chemin;
  QStringList noms;
  PourChaqueSousDossier(base, [&noms](const QString& nom) {
    noms.append(nom);
    return true;
  });

  QCollator ordre;
  ordre.setCaseSensitivity(Qt::CaseInsensitive);
  // Names equal but for case keep one order whatever the listing's order.
  std::sort(noms.begin(), noms.end(), [&ordre](const QString& a, const QString& b) {
    const int comparaison = ordre.compare(a, b);
    return comparaison != 0 ? comparaison < 0 : a < b;
  });

  QList<QTreeWidgetItem*> enfants;
  enfants.reserve(noms.size());
  for (const QString& nom : noms) {
    auto* enfant = new TNoeudDossier;
    enfant->setText(0, nom);
    InitNode(enfant, imFolderClose, imFolderOpen);
    enfant->Info.Chemin = base + nom + u'/';
    if (HasSubFolders(base + nom)) AddPlaceholder(enfant);
    enfants.append(enfant);
  }
  node->addChildren(enfants);
  node->Info.Lu = true;
}

void TFolderTreeView::CanExpand(const QModelIndex& index) {
  TNoeudDossier* node = TNoeudDossier::De(itemFromIndex(index));
  if (node && !node->Info.Lu) FillNode(node);
}

TNoeudDossier* TFolderTreeView::FindChildIndex(TNoeudDossier* node, const QString& chemin) {
  for (int i = 0; i < node->childCount(); ++i) {
    TNoeudDossier* enfant = TNoeudDossier::De(node->child(i));
    if (enfant && enfant->Info.Chemin == chemin) return enfant;
  }
  return nullptr;
}

TNoeudDossier* TFolderTreeView::RacineDe(const QString& chemin) const {
  if (_ShowShellNodes) {
    for (QTreeWidgetItem* shell : {DesktopNode, PersonalNode}) {
      TNoeudDossier* racine = TNoeudDossier::De(shell);
      if (racine && !racine->Info.Chemin.isEmpty() && chemin.startsWith(racine->Info.Chemin)) return racine;
    }
  }
  // The drive holding the path is the one mounted deepest along it.
  TNoeudDossier* lecteur = nullptr;
  for (int i = 0; i < topLevelItemCount(); ++i) {
    TNoeudDossier* racine = TNoeudDossier::De(topLevelItem(i));
    if (racine && !racine->Info.Chemin.isEmpty() && chemin.startsWith(racine->Info.Chemin) &&
        (!lecteur || racine->Info.Chemin.size() > lecteur->Info.Chemin.size()))
      lecteur = racine;
  }
  return lecteur;
}

void TFolderTreeView::SelectPath(const QString& path) {
  if (path == GetSelectedPath()) return;
  if (!QFileInfo(path).isDir()) throw ECheminNonTrouve();

  const QString chemin = AvecBarre(path);
  TNoeudDossier* courant = RacineDe(chemin);
  if (!courant) return;

  // Walk down one component at a time; a component that the tree does not show (a
  // folder beginning with a full stop) leaves the walk on its nearest shown ancestor.
  QString prefixe = courant->Info.Chemin;
  while (prefixe.size() < chemin.size()) {
    if (!courant->Info.Lu) FillNode(courant);
    prefixe = chemin.left(chemin.indexOf(u'/', prefixe.size()) + 1);
    if (TNoeudDossier* enfant = FindChildIndex(courant, prefixe)) courant = enfant;
  }

  for (QTreeWidgetItem* parent = courant->parent(); parent; parent = parent->parent())
    parent->setExpanded(true);
  setCurrentItem(courant);
  scrollToItem(courant);
}

QTreeWidgetItem* TFolderTreeView::SelectedNode() const {
  const QList<QTreeWidgetItem*> choisis = selectedItems();
  return choisis.isEmpty() ? nullptr : choisis.first();
}

QString TFolderTreeView::GetSelectedPath() const { return GetNodePath(SelectedNode()); }

QString TFolderTreeView::GetNodePath(QTreeWidgetItem* node) const {
  const TNoeudDossier* noeud = TNoeudDossier::De(node);
  return noeud ? noeud->Info.Chemin : QString();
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
    volume.PointMontage = choisi->Info.Chemin.size() > 1 ? choisi->Info.Chemin.chopped(1) : choisi->Info.Chemin;
    for (const TVolume& monte : SourceRacines().Volumes) {
      if (AvecBarre(monte.PointMontage) == choisi->Info.Chemin) volume = monte;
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
  const QString chemin = GetNodePath(itemAt(position));
  // Within the same node the hint on screen stays; a new path withdraws it first.
  if (toolTip() == chemin) return;
  QToolTip::hideText();
  setToolTip(chemin);
}

void TFolderTreeView::contextMenuEvent(QContextMenuEvent* event) {
  FolderMenu->popup(event->globalPos());
  event->accept();
}

void TFolderTreeView::PopupMenuPopup() {
  RefreshItem->setEnabled(TNoeudDossier::De(SelectedNode()) != nullptr);
}

void TFolderTreeView::RefreshItemClick() { RefreshSelected(); }
