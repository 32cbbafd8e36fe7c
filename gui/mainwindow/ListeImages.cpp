#include "mainwindow/ListeImages.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QStringList>

#include "metadata/Texte.h"

void RemplirListeImages(QListWidget* lb, const std::vector<TEnrNCI>& images) {
  // A recursive listing may give tens of thousands of names: they join the list in one
  // insertion, and are ticked while the model keeps quiet, since the view draws the new
  // rows whole anyway; row by row, the signals would cost several times the scan.
  lb->setUpdatesEnabled(false);
  lb->clear();
  QStringList noms;
  noms.reserve(static_cast<qsizetype>(images.size()));
  for (const TEnrNCI& image : images) noms.append(QString::fromStdString(VersUtf8(image.Nom)));
  lb->addItems(noms);
  {
    const QSignalBlocker silence(lb->model());
    for (int i = 0; i < lb->count(); ++i) {
      QListWidgetItem* item = lb->item(i);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Checked);
    }
  }
  lb->setUpdatesEnabled(true);
}

void CocherToutes(QListWidget* lb, bool coche) {
  const Qt::CheckState etat = coche ? Qt::Checked : Qt::Unchecked;
  for (int i = 0; i < lb->count(); ++i) lb->item(i)->setCheckState(etat);
}

std::vector<bool> EtatsCoches(const QListWidget* lb) {
  std::vector<bool> coches(static_cast<std::size_t>(lb->count()));
  for (int i = 0; i < lb->count(); ++i) coches[static_cast<std::size_t>(i)] = lb->item(i)->checkState() == Qt::Checked;
  return coches;
}

QString LegendeImages(int n) { return QStringLiteral("%1 &Image(s)").arg(n); }
