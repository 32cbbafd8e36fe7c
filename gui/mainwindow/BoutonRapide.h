#pragma once
// A button that never takes the keyboard focus, with a picture beside its caption while
// the caption fits beside it, and the caption alone when the button is too narrow for both:
// the caption is what the user must be able to read. A caption in a colour of its own keeps
// it readable on the button's face as the style paints it, a dark theme's included.

#include <QToolButton>

class TBoutonRapide : public QToolButton {
  Q_OBJECT

public:
  TBoutonRapide(const QString& texte, const QIcon& image, QWidget* parent);

  // The caption's colour, as it is where it reads on the button as the style paints it, else
  // a variant of its hue that reads there; a disabled button's caption takes the palette's
  // disabled colour.
  void FixerCouleurTexte(const QColor& couleur);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void ChoisirPresentation();
  void AppliquerCouleurTexte();
  // The colour of the button's face behind its caption against which the caption reads least.
  QColor FondDessine() const;

  QColor FCouleurTexte;  // invalid: the palette's own
};
