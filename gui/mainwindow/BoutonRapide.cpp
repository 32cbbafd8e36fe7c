#include "mainwindow/BoutonRapide.h"

#include <QEvent>

#include "mainwindow/CouleursEcran.h"

TBoutonRapide::TBoutonRapide(const QString& texte, const QIcon& image, QWidget* parent)
    : QToolButton(parent) {
  setText(texte);
  setIcon(image);
  setFocusPolicy(Qt::NoFocus);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void TBoutonRapide::resizeEvent(QResizeEvent* event) {
  QToolButton::resizeEvent(event);
  ChoisirPresentation();
}

void TBoutonRapide::ChoisirPresentation() {
  // the size hint of the picture-and-caption form tells whether both fit
  const Qt::ToolButtonStyle avant = toolButtonStyle();
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  const bool tient = sizeHint().width() <= width();
  setToolButtonStyle(tient ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextOnly);
  if (toolButtonStyle() != avant) update();
}

void TBoutonRapide::FixerCouleurTexte(const QColor& couleur) {
  FCouleurTexte = couleur;
  AppliquerCouleurTexte();
}

void TBoutonRapide::changeEvent(QEvent* event) {
  QToolButton::changeEvent(event);
  // a theme changed while the program runs
  if (event->type() == QEvent::PaletteChange) AppliquerCouleurTexte();
}

void TBoutonRapide::AppliquerCouleurTexte() {
  if (!FCouleurTexte.isValid()) return;
  const QColor lisible = CouleurLisible(FCouleurTexte, palette().color(QPalette::Button));
  // setting the colour changes the palette once more: nothing to do then
  if (palette().color(QPalette::ButtonText) == lisible) return;
  QPalette p = palette();
  p.setColor(QPalette::ButtonText, lisible);
  setPalette(p);
}
