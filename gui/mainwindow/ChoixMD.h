#pragma once
// The metadata choice list: the 27 items in four columns, ticked from a mask, each drawn in
// the colour of its group (EXIF green, IPTC teal).

#include <QColor>
#include <QStyledItemDelegate>
#include <bitset>

#include "metadata/EnrImage.h"

class QListWidget;

inline const QColor kCouleurEXIF(0, 128, 0);
inline const QColor kCouleurIPTC(0, 128, 128);
inline const QColor kCouleurEXIFActive(0, 255, 0);
inline const QColor kCouleurIPTCActive(0, 255, 255);

// Adds the 27 labels to lb, ticked as items says, and makes item 0 the current one.
void RemplirListeChoixMD(QListWidget* lb, const std::bitset<kNbItems>& items);

// The tick of each item.
std::bitset<kNbItems> ItemsCoches(const QListWidget* lb);

// Draws each item's label to the right of its check box, in its group's colour: on the
// highlight colour, in the bright colour, while the current item has the focus; on the
// button colour while it is current without the focus; on the list's background otherwise;
// each made readable on its background (CouleurContrastee), and in the palette's disabled
// text colour while the list is disabled.
// A label too long for its column is drawn narrower, and cut only when that is not enough.
class TDelegueChoixMD : public QStyledItemDelegate {
  Q_OBJECT

public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Whether every label of lb is drawn whole in the current columns; the items whose label
  // is cut show it whole as their hint, the others have none.
  static bool MajBulles(QListWidget* lb);

  // The font in which a label is drawn in a width, and whether the label fits whole in it.
  static QFont PoliceLibelle(const QFont& police, const QString& libelle, int largeur, bool* tient = nullptr);

  // The room for the label in an item of the given rectangle, right of its check box.
  static QRect RectLibelle(const QStyleOptionViewItem& option);

private:
  // Returns whether the label was drawn cut.
  bool lbChoixMDDrawItem(QPainter* p, int index, const QRect& rect, const QStyleOptionViewItem& option) const;
};
