#pragma once
// The hint markup measured with QFontMetrics and drawn with QPainter, in one base font and
// its bold and underlined forms.

#include <QFont>
#include <QFontMetrics>
#include <vector>

#include "MarkupHint/Balisage.h"

class QPainter;
class QPaintDevice;

// The base font in the style that a span asks for.
QFont PoliceBalise(const QFont& base, TStyleBalise style);

class TMesureurQt : public IMesureurBalisage {
public:
  // appareil: where the text will be drawn, so that widths match the drawing (may be null)
  TMesureurQt(const QFont& base, const QPaintDevice* appareil);

  int Largeur(std::string_view texte, TStyleBalise style) const override;
  int Hauteur(std::string_view texte) const override;

  const QFontMetrics& Metriques(TStyleBalise style) const;

private:
  std::vector<QFontMetrics> FMetriques;  // one per style, in the order of TStyleBalise
};

// Draws in the painter's pen colour; the text's top-left corner is where the markup says.
class TPeintreQt : public IPeintreBalisage {
public:
  TPeintreQt(QPainter& peintre, const QFont& base, const TMesureurQt& mesureur);

  void Texte(int x, int y, std::string_view texte, TStyleBalise style) override;
  void Trait(int x1, int x2, int y) override;

private:
  QPainter& FPeintre;
  QFont FBase;
  const TMesureurQt& FMesureur;
};
