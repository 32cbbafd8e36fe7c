/*
 * Fills a check list from a bit mask, reads the ticks back, and paints its rows with a delegate.
 * Row number, label index and bit position are one and the same number, so the rows must stay in
 * the order in which they were added. Painting and the hint pass share RectLibelle and
 * PoliceLibelle, which keeps their verdicts on whether a label fits in step. The hint is stored in
 * the model, so painting may write to the model as well as read it.
 */
#include "mainwindow/ChoixMD.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>

#include "mainwindow/CouleursEcran.h"
#include "report/ChoixItems.h"

namespace {

// The label's left margin inside its rectangle.
constexpr int kMarge = 2;

// The EXIF items come first and kDernierEXIF is itself one of them; a row past it takes the IPTC
// colours.
bool EstEXIF(int item) { return item <= kDernierEXIF; }

}  // namespace

void RemplirListeChoixMD(QListWidget* lb, const std::bitset<kNbItems>& items) {
  for (int i = 0; i < kNbItems; ++i) {
    const std::string_view libelle = LibellesMD[static_cast<std::size_t>(i)];
    auto* item = new QListWidgetItem(QString::fromUtf8(libelle.data(), static_cast<qsizetype>(libelle.size())));
    // These flags replace the default ones, so the rows can be ticked and selected but neither
    // edited nor dragged.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(items[static_cast<std::size_t>(i)] ? Qt::Checked : Qt::Unchecked);
    lb->addItem(item);
  }
  lb->setCurrentRow(0);
}

std::bitset<kNbItems> ItemsCoches(const QListWidget* lb) {
  std::bitset<kNbItems> items;
  // Bounded by both counts: bits without a row stay false, and rows past kNbItems are ignored.
  for (int i = 0; i < kNbItems && i < lb->count(); ++i) {
    items[static_cast<std::size_t>(i)] = lb->item(i)->checkState() == Qt::Checked;
  }
  return items;
}

QRect TDelegueChoixMD::RectLibelle(const QStyleOptionViewItem& option) {
  const QWidget* w = option.widget;
  const QStyle* style = w != nullptr ? w->style() : QApplication::style();
  QStyleOptionViewItem o = option;
  // Without this feature the style would set aside no room for a box.
  o.features |= QStyleOptionViewItem::HasCheckIndicator;
  const QRect boite = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, w);
  QRect r = option.rect;
  // right() is the box's last pixel, hence the + 1. A box ending at pixel 15 puts the left edge at
  // 18; in an item 150 wide starting at 0, that leaves 132 for the label.
  r.setLeft(boite.right() + 1 + kMarge);
  return r;
}

QFont TDelegueChoixMD::PoliceLibelle(const QFont& police, const QString& libelle, int largeur, bool* tient) {
  // the plain font, then narrower cuts of the same family while the label is too wide
  for (const int etroitesse : {100, int{QFont::SemiCondensed}, int{QFont::Condensed}}) {
    QFont f = police;
    // At 100 the font is left untouched, so a stretch it already carries is kept for the first
    // try.
    if (etroitesse != 100) f.setStretch(etroitesse);
    // The margin counts here because the label is drawn that far inside its rectangle: a width of
    // 132 holds a label of up to 130.
    if (QFontMetrics(f).horizontalAdvance(libelle) + kMarge <= largeur) {
      if (tient != nullptr) *tient = true;
      return f;
    }
  }
  // Even the narrowest cut is too wide: it is returned all the same, and the caller shortens the
  // text.
  if (tient != nullptr) *tient = false;
  QFont f = police;
  f.setStretch(QFont::Condensed);
  return f;
}

void TDelegueChoixMD::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  const QWidget* w = opt.widget;
  const QStyle* style = w != nullptr ? w->style() : QApplication::style();

  // the check box, as the platform draws it
  QStyleOptionViewItem boite = opt;
  boite.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, w);
  // The focus is shown by a frame around the label, not on the box.
  boite.state &= ~QStyle::State_HasFocus;
  boite.state |= opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
  style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &boite, painter, w);

  painter->save();
  // Drawing the label changes the painter's font and pen, hence the save and restore around it.
  const bool coupe = lbChoixMDDrawItem(painter, index.row(), RectLibelle(opt), opt);
  painter->restore();

  // The hint follows what is drawn, whatever changed the room or the font since the hints
  // were last set: a label drawn cut shows its whole text as its hint, a whole one none.
  const QVariant bulle = coupe ? QVariant(opt.text) : QVariant();
  // Writing the hint makes the model announce a change, which can bring another paint; the
  // comparison ends that loop.
  if (index.data(Qt::ToolTipRole) != bulle) {
    const_cast<QAbstractItemModel*>(index.model())->setData(index, bulle, Qt::ToolTipRole);
  }
}

bool TDelegueChoixMD::lbChoixMDDrawItem(QPainter* p, int index, const QRect& rect,
                                        const QStyleOptionViewItem& option) const {
  const bool actif = (option.state & QStyle::State_Enabled) != 0;
  const bool focus = actif && (option.state & QStyle::State_HasFocus) != 0;
  const bool selection = (option.state & QStyle::State_Selected) != 0;
  const QPalette& pal = option.palette;
  QColor fond;
  QColor texte;
  if (focus) {
    fond = pal.color(QPalette::Active, QPalette::Highlight);
    texte = EstEXIF(index) ? kCouleurEXIFActive : kCouleurIPTCActive;
  } else {
    fond = selection ? pal.color(QPalette::Button) : pal.color(QPalette::Base);
    // On a white base both dark colours already pass the 4.5 threshold, at about 5.1 and 4.8, and
    // are drawn as they are.
    texte = EstEXIF(index) ? kCouleurEXIF : kCouleurIPTC;
  }
  // a disabled list (long work under way) looks disabled: its labels lose their colours
  texte = actif ? CouleurContrastee(texte, fond) : pal.color(QPalette::Disabled, QPalette::Text);
  // an outline of the list's background one pixel outside, so that a neighbour's colour
  // never touches this item's
  p->fillRect(rect.adjusted(-1, -1, 1, 1), pal.color(QPalette::Base));
  // Filled after the wider outline, which would otherwise cover it.
  p->fillRect(rect, fond);

  const QString libelle = option.text;
  const QFont police = PoliceLibelle(option.font, libelle, rect.width());
  p->setFont(police);
  p->setPen(texte);
  const QRect zone = rect.adjusted(kMarge, 0, 0, 0);
  // A text that fits comes back unchanged, so comparing it with the label tells whether it was
  // cut.
  const QString montre = QFontMetrics(police).elidedText(libelle, Qt::ElideRight, zone.width());
  p->drawText(zone, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, montre);
  const bool coupe = montre != libelle;

  if (focus) {
    QStyleOptionFocusRect cadre;
    cadre.rect = rect;
    cadre.palette = pal;
    cadre.state = QStyle::State_HasFocus;
    cadre.backgroundColor = fond;
    const QWidget* w = option.widget;
    (w != nullptr ? w->style() : QApplication::style())->drawPrimitive(QStyle::PE_FrameFocusRect, &cadre, p, w);
  }
  return coupe;
}

bool TDelegueChoixMD::MajBulles(QListWidget* lb) {
  bool tous = true;
  for (int i = 0; i < lb->count(); ++i) {
    QListWidgetItem* item = lb->item(i);
    QStyleOptionViewItem opt;
    opt.initFrom(lb);
    opt.widget = lb;
    opt.font = lb->font();
    // Only the width matters, so the item sits at the origin; the list's grid size must be set
    // beforehand.
    opt.rect = QRect(QPoint(0, 0), lb->gridSize());
    opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    bool tient = false;
    PoliceLibelle(opt.font, item->text(), RectLibelle(opt).width(), &tient);
    const QVariant bulle = tient ? QVariant() : QVariant(item->text());
    if (item->data(Qt::ToolTipRole) != bulle) item->setData(Qt::ToolTipRole, bulle);
    // The loop runs on after a cut label, since the remaining hints need updating too. An empty
    // list gives true.
    tous = tous && tient;
  }
  return tous;
}
