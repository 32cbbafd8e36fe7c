#include "mainwindow/ListeImages.h"

#include <QListWidget>

#include "metadata/Texte.h"

void RemplirListeImages(QListWidget* lb, const std::vector<TEnrNCI>& images) {
  // a recursive listing may give tens of thousands of names: the view lays them out once,
  // and each item is ticked before it joins the list, so that no change is signalled
  lb->setUpdatesEnabled(false);
  lb->clear();
  for (const TEnrNCI& image : images) {
    auto* item = new QListWidgetItem(QString::fromStdString(VersUtf8(image.Nom)));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    lb->addItem(item);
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
