#include "mainwindow/BoutonRapide.h"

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
