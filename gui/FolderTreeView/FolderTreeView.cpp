#include "FolderTreeView.h"

#include <QFileInfo>

ECheminNonTrouve::ECheminNonTrouve() : std::runtime_error("Chemin non trouvé.") {}

TFolderTreeView::TFolderTreeView(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  connect(this, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* courant, QTreeWidgetItem*) { emit Change(courant); });
}

void TFolderTreeView::BuildRoots() {}

void TFolderTreeView::SelectPath(const QString& path) {
  if (!QFileInfo(path).isDir()) throw ECheminNonTrouve();
}

QString TFolderTreeView::GetSelectedPath() const { return GetNodePath(currentItem()); }

QString TFolderTreeView::GetNodePath(QTreeWidgetItem* node) const {
  return node ? node->data(0, Qt::UserRole).toString() : QString();
}

void TFolderTreeView::RefreshSelected() {}
