#pragma once
// The folder tree: the desktop and documents roots, the drives (file system root and
// mounted volumes), sub-folders read lazily, path selection and the path hint.

#include <QTreeWidget>
#include <stdexcept>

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
  void BuildRoots();
  void SelectPath(const QString& path);  // throws ECheminNonTrouve
  QString GetSelectedPath() const;       // with trailing "/", empty when none selected
  QString GetNodePath(QTreeWidgetItem* node) const;
  void RefreshSelected();
signals:
  // The selected folder changed, by the user or by the program.
  void Change(QTreeWidgetItem* node);
};
