#include "mainwindow/CouleursEcran.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kContrasteLisible = 4.5;
// What a colour is lightened to: thin strokes, smoothed at their edges, show less than the
// full colour, so the colour itself goes somewhat beyond the threshold.
constexpr double kContrasteVise = 5.0;
// The luminance at which white and black stand out equally: below it a background is dark.
constexpr double kLuminanceMilieu = 0.179;

double Lineaire(double composante) {
  return composante <= 0.04045 ? composante / 12.92 : std::pow((composante + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
  const QColor rgb = c.toRgb();
  return 0.2126 * Lineaire(rgb.redF()) + 0.7152 * Lineaire(rgb.greenF()) + 0.0722 * Lineaire(rgb.blueF());
}

}  // namespace

double Contraste(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor CouleurLisible(const QColor& couleur, const QColor& fond) {
  if (!couleur.isValid() || Luminance(fond) >= kLuminanceMilieu || Contraste(couleur, fond) >= kContrasteLisible) {
    return couleur;
  }
  const QColor hsl = couleur.toHsl();
  const float teinte = hsl.hslHueF();
  const float saturation = hsl.hslSaturationF();
  // lighter and lighter in steps of 1 %, white at the end
  QColor plusClaire = couleur;
  for (int pas = static_cast<int>(std::ceil(hsl.lightnessF() * 100)); pas <= 100; ++pas) {
    plusClaire = QColor::fromHslF(teinte, saturation, static_cast<float>(pas) / 100.0f).toRgb();
    if (Contraste(plusClaire, fond) >= kContrasteVise) break;
  }
  plusClaire.setAlpha(couleur.alpha());
  return plusClaire;
}

QColor CouleurContrastee(const QColor& couleur, const QColor& fond) {
  if (!couleur.isValid() || Contraste(couleur, fond) >= kContrasteLisible) return couleur;
  const QColor hsl = couleur.toHsl();
  const int depart = static_cast<int>(std::lround(hsl.lightnessF() * 100));
  const auto variante = [&](int pas) {
    QColor c = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), static_cast<float>(pas) / 100.0f).toRgb();
    c.setAlpha(couleur.alpha());
    return c;
  };
  // away from the starting lightness one step at a time, both ways
  QColor lisible;
  QColor meilleure = couleur;
  for (int ecart = 1; ecart <= 100; ++ecart) {
    for (const int pas : {depart + ecart, depart - ecart}) {
      if (pas < 0 || pas > 100) continue;
      const QColor c = variante(pas);
      const double contraste = Contraste(c, fond);
      if (contraste >= kContrasteVise) return c;
      if (contraste >= kContrasteLisible && !lisible.isValid()) lisible = c;
      if (contraste > Contraste(meilleure, fond)) meilleure = c;
    }
  }
  return lisible.isValid() ? lisible : meilleure;
}
