#pragma once
// The program's tool-tip window. It draws hint texts written in the hint markup
// (MarkupHint/Balisage.h): spans in bold or underlined, centred, between rules, or rules
// alone. Its size comes from CalcHintRect and its drawing from Paint, both through the
// markup of the core; FiltreBulles shows it for every tool-tip of the program.

#include <QRect>
#include <QString>
#include <QWidget>

class QPainter;

class TMarkupHint : public QWidget {
  Q_OBJECT

public:
  // Takes the tool-tip font and palette, as Qt's own tool-tips do.
  explicit TMarkupHint(QWidget* parent = nullptr);

  // The window's rectangle for texte, at (0, 0): the widest line in its styles plus 6 (and
  // 32 more with a centred rule), and the height that the lines without tags take in the
  // regular style plus 2. largeurMax is not used: a long line gives a wide window.
  QRect CalcHintRect(int largeurMax, const QString& texte) const;

  // Shows texte near curseur (global), where Qt shows its tool-tips, never wider than the
  // screen it is on.
  void ActivateHint(const QPoint& curseur, const QString& texte);

  // The hint text with its markup, as given to ActivateHint.
  const QString& Texte() const { return FTexte; }

  // The area in which the text is drawn, inside the one-pixel frame and, above and below,
  // the style's margin.
  QRect ZoneTexte() const;
  // The room between the window's top or bottom edge and the text.
  int MargeVerticale() const;

protected:
  void paintEvent(QPaintEvent* evenement) override;

private:
  void Paint(QPainter& peintre);

  QString FTexte;
};

// Where a tool-tip of the given size goes for the cursor at curseur: below and right of it,
// moved to the other side of the cursor when it would leave the screen, and kept on it.
QPoint PlacerBulle(const QPoint& curseur, const QSize& taille, const QRect& ecran);
