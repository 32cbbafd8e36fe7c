#pragma once
// A button that never takes the keyboard focus, with a picture beside its caption while
// the caption fits beside it, and the caption alone when the button is too narrow for both:
// the caption is what the user must be able to read. A caption in a colour of its own keeps
// it readable on the palette's button colour, a dark theme's included.

#include <QToolButton>

class TBoutonRapide : public QToolButton {
  Q_OBJECT

public:
  TBoutonRapide(const QString& texte, const QIcon& image, QWidget* parent);

  // The caption's colour on a light button; on a dark one, a lighter variant of its hue.
  void FixerCouleurTexte(const QColor& couleur);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void ChoisirPresentation();
  void AppliquerCouleurTexte();

  QColor FCouleurTexte;  // invalid: the palette's own
};
