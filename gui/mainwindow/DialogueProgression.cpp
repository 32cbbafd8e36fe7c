#include "mainwindow/DialogueProgression.h"

#include <QCoreApplication>
#include <QProgressDialog>

QProgressDialog* CreerDialogueProgression(QWidget* fenetre, const QString& nom, const QString& texte, int maximum,
                                          int delaiMs) {
  auto* dialogue =
      new QProgressDialog(texte, QCoreApplication::translate("TfmMainKolvo", "Annuler"), 0, maximum, fenetre);
  dialogue->setObjectName(nom);
  dialogue->setWindowTitle(fenetre->windowTitle());
  dialogue->setAutoClose(false);
  dialogue->setAutoReset(false);
  dialogue->setMinimumDuration(delaiMs);
  // The dialog's own clock started with it, on its default delay; a value at the minimum
  // starts it again on this one.
  dialogue->setValue(0);
  return dialogue;
}

void FermerDialogueProgression(QProgressDialog* dialogue) {
  dialogue->hide();
  dialogue->deleteLater();
}
