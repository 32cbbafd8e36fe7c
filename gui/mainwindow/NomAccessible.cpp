/*
 * Turns a caption into the name a control gives to assistive technologies.
 */
#include "mainwindow/NomAccessible.h"

#include <QWidget>

QString SansAccelerateur(const QString& legende) {
  QString texte;
  texte.reserve(legende.size());
  for (qsizetype i = 0; i < legende.size(); ++i) {
    // An "&" that ends the caption has nothing to mark and stays.
    if (legende[i] == QLatin1Char('&') && i + 1 < legende.size()) ++i;
    texte += legende[i];
  }
  return texte;
}

void Nommer(QWidget* w, const QString& legende) { w->setAccessibleName(SansAccelerateur(legende)); }
