#include "mainwindow/Graphemes.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace {

// Clusters are short; a window this wide around the position holds the one it touches,
// however many accents are piled on it.
constexpr int kVoisinage = 1024;

// The finder over the neighbourhood of position; debut is where the neighbourhood begins.
struct TVoisinage {
  int debut;
  QTextBoundaryFinder chercheur;
};

TVoisinage Voisinage(const QString& texte, int position) {
  int debut = std::max(position - kVoisinage, 0);
  // never inside a surrogate pair
  if (debut > 0 && texte[debut].isLowSurrogate()) --debut;
  const int fin = std::min(position + kVoisinage, static_cast<int>(texte.size()));
  TVoisinage v{debut, QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, texte.constData() + debut, fin - debut)};
  v.chercheur.setPosition(position - debut);
  return v;
}

}  // namespace

int GraphemePrecedent(const QString& texte, int position) {
  position = std::clamp(position, 0, static_cast<int>(texte.size()));
  if (position == 0) return 0;
  TVoisinage v = Voisinage(texte, position);
  const qsizetype p = v.chercheur.toPreviousBoundary();
  return p < 0 ? position - 1 : v.debut + static_cast<int>(p);
}

int GraphemeSuivant(const QString& texte, int position) {
  position = std::clamp(position, 0, static_cast<int>(texte.size()));
  if (position == texte.size()) return position;
  TVoisinage v = Voisinage(texte, position);
  const qsizetype p = v.chercheur.toNextBoundary();
  return p < 0 ? position + 1 : v.debut + static_cast<int>(p);
}

int BordGrapheme(const QString& texte, int position) {
  position = std::clamp(position, 0, static_cast<int>(texte.size()));
  if (position == 0 || position == texte.size()) return position;
  TVoisinage v = Voisinage(texte, position);
  return v.chercheur.isAtBoundary() ? position : GraphemePrecedent(texte, position);
}
