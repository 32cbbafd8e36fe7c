#pragma once
// What the folder tree keeps on each of its nodes.

#include <QTreeWidgetItem>
#include <string>

// Indexes of the node pictures, in the order of the tree's picture list.
enum TImageNoeud : int {
  imAucune = -1,  // placeholders have no picture
  imBureau = 0,
  imMesDocuments = 1,
  imFloppy = 2,
  imHardDisk = 3,
  imCdrom = 4,
  imNetwork = 5,
  imRam = 6,
  imFolderClose = 7,
  imFolderOpen = 8,
};

struct TInfoNoeud {
  bool Lu = false;  // the sub-folders have been read into child nodes
  // full folder path ending with "/", as the file system gives its bytes (not always
  // UTF-8); empty for a placeholder
  std::string Chemin;
};

// A node of the folder tree. The record lives in the item, so it goes with it whenever
// Qt or the tree deletes the item.
class TNoeudDossier : public QTreeWidgetItem {
public:
  static constexpr int kType = QTreeWidgetItem::UserType + 1;

  TNoeudDossier() : QTreeWidgetItem(kType) {}

  TInfoNoeud Info;

  // The record of a node of the tree, or none for an item the tree did not make.
  static TNoeudDossier* De(QTreeWidgetItem* item) {
    return item && item->type() == kType ? static_cast<TNoeudDossier*>(item) : nullptr;
  }
};
