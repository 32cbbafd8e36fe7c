#include "mainwindow/BoutonRapide.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <algorithm>

#include "mainwindow/CouleursEcran.h"

TBoutonRapide::TBoutonRapide(const QString& texte, const QIcon& image, QWidget* parent) : QToolButton(parent) {
  setText(texte);
  setIcon(image);
  setFocusPolicy(Qt::NoFocus);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void TBoutonRapide::resizeEvent(QResizeEvent* event) {
  QToolButton::resizeEvent(event);
  ChoisirPresentation();
  // a style's gradient follows the button's height
  AppliquerCouleurTexte();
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
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) AppliquerCouleurTexte();
}

QColor TBoutonRapide::FondDessine() const {
  // the button at rest without its caption and picture, as the style paints it: a style may
  // paint it lighter or darker than the palette's button colour, and with a gradient
  QStyleOptionToolButton option;
  initStyleOption(&option);
  option.text.clear();
  option.icon = QIcon();
  option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_HasFocus);
  option.state |= QStyle::State_Enabled;
  QImage image(size().expandedTo(QSize(8, 8)), QImage::Format_ARGB32_Premultiplied);
  option.rect = image.rect();
  image.fill(palette().color(QPalette::Window));
  {
    QPainter peintre(&image);
    style()->drawComplexControl(QStyle::CC_ToolButton, &option, &peintre, this);
  }
  // the middle, where the caption lies: its lightest pixel on a dark button, its darkest on
  // a light one, against which the caption reads least
  const QRect milieu(image.width() / 4, image.height() / 4, std::max(image.width() / 2, 1),
                     std::max(image.height() / 2, 1));
  QColor claire = image.pixelColor(milieu.topLeft());
  QColor sombre = claire;
  double somme = 0;
  for (int y = milieu.top(); y <= milieu.bottom(); ++y) {
    for (int x = milieu.left(); x <= milieu.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      somme += c.lightnessF();
      if (c.lightness() > claire.lightness()) claire = c;
      if (c.lightness() < sombre.lightness()) sombre = c;
    }
  }
  const double moyenne = somme / (static_cast<double>(milieu.width()) * milieu.height());
  return moyenne < 0.5 ? claire : sombre;
}

void TBoutonRapide::AppliquerCouleurTexte() {
  if (!FCouleurTexte.isValid()) return;
  const QColor lisible = CouleurContrastee(FCouleurTexte, FondDessine());
  // setting the colour changes the palette once more: nothing to do then
  if (palette().color(QPalette::Active, QPalette::ButtonText) == lisible &&
      palette().color(QPalette::Inactive, QPalette::ButtonText) == lisible) {
    return;
  }
  // a disabled button keeps the palette's disabled caption colour, so that it looks disabled
  QPalette p = palette();
  p.setColor(QPalette::Active, QPalette::ButtonText, lisible);
  p.setColor(QPalette::Inactive, QPalette::ButtonText, lisible);
  setPalette(p);
}
