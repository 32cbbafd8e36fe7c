#pragma once
// Coloured text that stays readable on the screen's palette.

#include <QColor>

// The contrast ratio of two colours by their relative luminance, from 1 to 21.
double Contraste(const QColor& a, const QColor& b);

// The colour a text takes on the given background. On a dark background (a dark theme), a
// colour too dark to read there gives way to a lighter variant of its hue, the least light
// one that reaches a contrast of 5 to 1 (at least 4.5 wherever its strokes are smoothed); on a light background, and
// wherever it reads already, it stays as it is.
QColor CouleurLisible(const QColor& couleur, const QColor& fond);

// The colour a label of its own colour takes on the background it is drawn on, on any
// palette: as it is where it reads already (4.5 to 1), else the variant of its hue and
// saturation whose lightness is nearest its own, lighter or darker, that reaches 5 to 1
// (4.5 where none reaches 5, and the best one where none reaches 4.5).
QColor CouleurContrastee(const QColor& couleur, const QColor& fond);
