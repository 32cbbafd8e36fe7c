#pragma once
// Grapheme clusters in a view's line: what the user sees as one character (a letter and its
// combining accents, a surrogate pair, an emoji sequence) is stepped over and selected
// whole. Only a neighbourhood of the position is looked at, so a line of megabytes costs
// no more than a short one.

#include <QString>

// The edge of a cluster before position (0 at the start).
int GraphemePrecedent(const QString& texte, int position);
// The edge of a cluster after position (the length at the end).
int GraphemeSuivant(const QString& texte, int position);
// The position itself when it is an edge, else the edge of its cluster before it.
int BordGrapheme(const QString& texte, int position);
