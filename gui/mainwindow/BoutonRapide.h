#pragma once
// A button that never takes the keyboard focus, with a picture beside its caption while
// the caption fits beside it, and the caption alone when the button is too narrow for both:
// the caption is what the user must be able to read.

#include <QToolButton>

class TBoutonRapide : public QToolButton {
  Q_OBJECT

public:
  TBoutonRapide(const QString& texte, const QIcon& image, QWidget* parent);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void ChoisirPresentation();
};
