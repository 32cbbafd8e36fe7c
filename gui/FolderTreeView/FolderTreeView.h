#pragma once
// The folder tree: the desktop and documents roots, the drives (the file system root and
// the mounted volumes), sub-folders read lazily, path selection and the path hint.
//
// Every node carries a TInfoNoeud (see NoeudDossier.h). A node that may have sub-folders
// and has not been read yet holds one placeholder child "*", only so that it shows an
// expand button; the placeholder is replaced by the real sub-folders before the node
// opens. Folder paths always end with "/". Paths are the file system's bytes, which need not
// be UTF-8; names are shown through the project's text rule.

#include <QIcon>
#include <QMap>
#include <QTreeWidget>
#include <stdexcept>
#include <string>
#include <utility>

#include "NoeudDossier.h"
#include "RacinesSysteme.h"

class QAction;
class QMenu;

// The one error the folder tree raises; its what() is "Chemin non trouvé." (UTF-8).
class ECheminNonTrouve : public std::runtime_error {
public:
  ECheminNonTrouve();
};

class TFolderTreeView : public QTreeWidget {
  Q_OBJECT
public:
  explicit TFolderTreeView(QWidget* parent = nullptr);
  bool _ShowShellNodes = false;  // set by the owner before BuildRoots
  QTreeWidgetItem* DesktopNode = nullptr;
  QTreeWidgetItem* PersonalNode = nullptr;
  // Where BuildRoots and the refresh of a drive take the roots from.
  TSourceRacines SourceRacines = LireRacinesSysteme;

  void BuildRoots();
  // Selects the folder of path, or its nearest ancestor that the tree shows (a folder whose
  // name begins with a full stop is not shown). A folder made since its parent was read is
  // added to the parent's sub-folders. Throws ECheminNonTrouve when path is no folder.
  void SelectPath(const std::string& path);
  // The same, but only the folder itself: false, and the selection unchanged, when the tree
  // cannot show it.
  bool SelectExactPath(const std::string& path);
  std::string GetSelectedPath() const;  // with trailing "/", empty when none selected
  std::string GetNodePath(QTreeWidgetItem* node) const;
  void RefreshSelected();

signals:
  // The selected folder changed, by the user or by the program; none when nothing is
  // selected any more.
  void Change(QTreeWidgetItem* node);

protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event = nullptr) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  QStringList FolderImages;  // resource path of each picture, by TImageNoeud
  QMap<QPair<TImageNoeud, TImageNoeud>, QIcon> Icones;
  QMenu* FolderMenu;
  QAction* RefreshItem;

  void LoadImages();
  QIcon IconeNoeud(TImageNoeud imageIndex, TImageNoeud selectedIndex);
  void InitNode(TNoeudDossier* node, TImageNoeud imageIndex, TImageNoeud selectedIndex);
  TNoeudDossier* InitShellNode(const QString& caption, const std::string& path, TImageNoeud image);
  void AddShellRoots(const TRacinesSysteme& racines);
  void AddPlaceholder(TNoeudDossier* node);
  // A node expanded for the first time reads its sub-folders.
  void RemplirAuDeploiement(const QModelIndex& index);
  void FillNode(TNoeudDossier* node);
  TNoeudDossier* NouveauNoeud(const std::string& base, const std::pair<std::string, QString>& nom);
  // Adds the sub-folders made since the node was read, keeping the nodes already there;
  // false when there was none.
  bool AjouterSousDossiersNouveaux(TNoeudDossier* node);
  // The node of chemin (ending with "/"), its ancestors read on the way; the nearest shown
  // ancestor when the tree does not show it, null when no root holds it.
  TNoeudDossier* Descendre(const std::string& chemin);
  bool Choisir(const std::string& path, bool exact);
  static TNoeudDossier* FindChildIndex(TNoeudDossier* node, const std::string& chemin);
  TNoeudDossier* RacineDe(const std::string& chemin) const;
  QTreeWidgetItem* SelectedNode() const;
  void UpdateHint(const QPoint& position);
  void PopupMenuPopup();
  void RefreshItemClick();
};
