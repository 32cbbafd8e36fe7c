/*
 * Measures and draws the hint markup through Qt. TMesureurQt and TPeintreQt both take their fonts
 * from PoliceBalise, so a span is drawn in the font it was measured in, provided both are given
 * the same base font.
 */
#include "MarkupHint/BalisageQt.h"

#include <QPainter>
#include <QString>

namespace {

QString VersQString(std::string_view texte) {
  return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
}

}  // namespace

QFont PoliceBalise(const QFont& base, TStyleBalise style) {
  QFont police = base;
  police.setBold(style == TStyleBalise::Gras || style == TStyleBalise::GrasSouligne);
  police.setUnderline(style == TStyleBalise::Souligne || style == TStyleBalise::GrasSouligne);
  return police;
}

TMesureurQt::TMesureurQt(const QFont& base, const QPaintDevice* appareil) {
  for (const TStyleBalise style :
       {TStyleBalise::Normal, TStyleBalise::Gras, TStyleBalise::Souligne, TStyleBalise::GrasSouligne}) {
    // Metriques uses the style's value as index, so the list above must keep the enum's order.
    FMetriques.emplace_back(PoliceBalise(base, style), appareil);
  }
}

const QFontMetrics& TMesureurQt::Metriques(TStyleBalise style) const {
  return FMetriques[static_cast<std::size_t>(style)];
}

int TMesureurQt::Largeur(std::string_view texte, TStyleBalise style) const {
  return texte.empty() ? 0 : Metriques(style).horizontalAdvance(VersQString(texte));
}

int TMesureurQt::Hauteur(std::string_view) const { return Metriques(TStyleBalise::Normal).height(); }

TPeintreQt::TPeintreQt(QPainter& peintre, const QFont& base, const TMesureurQt& mesureur)
    : FPeintre(peintre), FBase(base), FMesureur(mesureur) {}

void TPeintreQt::Texte(int x, int y, std::string_view texte, TStyleBalise style) {
  FPeintre.setFont(PoliceBalise(FBase, style));
  // drawText takes the baseline, not the top: with y 20 and an ascent of 12 the text goes at 32.
  FPeintre.drawText(QPoint(x, y + FMesureur.Metriques(style).ascent()), VersQString(texte));
}

// drawLine includes both ends: 10 to 14 paints 10 to 13, 14 to 10 paints 14 to 11, and equal ends
// paint nothing.
void TPeintreQt::Trait(int x1, int x2, int y) {
  // the far end is left out, whichever way the rule runs
  if (x2 > x1)
    FPeintre.drawLine(x1, y, x2 - 1, y);
  else if (x2 < x1)
    FPeintre.drawLine(x1, y, x2 + 1, y);
}
