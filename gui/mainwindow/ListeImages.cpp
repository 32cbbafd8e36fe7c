#include "mainwindow/ListeImages.h"

#include <QItemSelectionModel>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStringList>

#include "TexteAffiche.h"

void RemplirListeImages(QListWidget* lb, const std::vector<TEnrNCI>& images) {
  // A recursive listing may give hundreds of thousands of names. The rows already there
  // take the new names, and new rows join in one insertion: a row is an object with its own
  // data, and making them costs more than the scan itself. A shorter list starts afresh
  // instead: the list widget takes a block of rows out one row at a time, each moving every
  // row behind it, while dropping all rows at once is a single pass over the old list.
  // The names and ticks change while the model keeps quiet, and the view then lays out
  // every row again, since their texts may have changed widths.
  const int n = static_cast<int>(images.size());
  lb->setUpdatesEnabled(false);
  // the selection and the current row go, as with a new list
  lb->selectionModel()->clear();
  if (lb->count() > n) lb->clear();
  const int gardees = lb->count();
  const auto nom = [&images](int i) { return TexteAffiche(images[static_cast<std::size_t>(i)].Nom); };
  {
    const QSignalBlocker silence(lb->model());
    for (int i = 0; i < gardees; ++i) {
      QListWidgetItem* item = lb->item(i);
      item->setText(nom(i));
      item->setCheckState(Qt::Checked);
    }
  }
  if (n > gardees) {
    QStringList noms;
    noms.reserve(n - gardees);
    for (int i = gardees; i < n; ++i) noms.append(nom(i));
    lb->addItems(noms);
    const QSignalBlocker silence(lb->model());
    for (int i = gardees; i < n; ++i) {
      QListWidgetItem* item = lb->item(i);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Checked);
    }
  }
  lb->doItemsLayout();
  lb->scrollToTop();
  lb->horizontalScrollBar()->setValue(0);
  lb->setUpdatesEnabled(true);
}

QString LegendeImages(int n) { return QStringLiteral("%1 &Image(s)").arg(n); }
