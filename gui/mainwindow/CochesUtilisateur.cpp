#include "mainwindow/CochesUtilisateur.h"

#include <QListWidget>

TCochesUtilisateur::TCochesUtilisateur(QListWidget* liste, Rappel rappel)
    : QObject(liste), FListe(liste), FRappel(std::move(rappel)) {
  // the item views tick through the model, as the program does: the roles tell a tick from
  // a change of text or hint, and the silence tells the program's ticks from the user's
  connect(FListe->model(), &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& debut, const QModelIndex& fin, const QList<int>& roles) {
            if (FSilence || !roles.contains(Qt::CheckStateRole)) return;
            for (int ligne = debut.row(); ligne <= fin.row(); ++ligne) {
              FRappel(ligne, FListe->item(ligne)->checkState() == Qt::Checked);
            }
          });
}
