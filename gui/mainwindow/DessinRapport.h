#pragma once
// How the lines of a report are measured and painted on one device (the screen or a
// printer): fonts from the runs' sizes and styles, heights, indents, columns. The view and
// the printing share it, so that a printed page shows the view's styles.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "report/Rapport.h"

class QPainter;
class QPaintDevice;
class QPalette;

enum class EModeVue { kFormate, kBrut };

// A place in the text of a view: a line and a column counted in UTF-16 units of its text.
struct TPositionTexte {
  int ligne = 0;
  int colonne = 0;
  auto operator<=>(const TPositionTexte&) const = default;
};

// A run as it is painted: its text, font, colour, and left edge from the line's left edge.
struct TRunDessine {
  QString texte;
  QFont police;
  QColor couleur;  // invalid: the view's own text colour
  qreal x = 0;
  qreal largeur = 0;
  const QFontMetricsF* mesures = nullptr;  // the font's measures on the device, kept by the drawing
};

class TDessinRapport {
public:
  // police: the device's base font; its family is used for every run, its size for the raw view.
  TDessinRapport(std::shared_ptr<const TRapport> rapport, EModeVue mode, const QFont& police,
                 QPaintDevice* appareil);

  EModeVue Mode() const { return mode_; }
  const TRapport* Rapport() const { return rapport_.get(); }
  int NbLignes() const;
  QString Texte(int ligne) const;
  // Line i runs from Haut(i) to Haut(i + 1), in device pixels; Haut(NbLignes()) is the total.
  int Haut(int ligne) const { return hauts_[static_cast<std::size_t>(ligne)]; }
  int Hauteur(int ligne) const { return Haut(ligne + 1) - Haut(ligne); }
  // The line that holds the vertical position y (clamped to the lines).
  int LigneA(int y) const;
  int Retrait(int ligne) const;
  std::vector<TRunDessine> Runs(int ligne) const;
  qreal Largeur(int ligne) const;
  // A generous guess of the widest line, from the longest texts; a wider line met while
  // painting widens it.
  qreal LargeurEstimee() const;
  qreal XColonne(int ligne, int colonne) const;
  int ColonneA(int ligne, qreal x) const;

  // Paints line i with its top-left corner at (x, y); columns [selDebut, selFin) are shown
  // selected in the palette's colours. Returns the line's width.
  qreal Dessiner(QPainter& p, int ligne, qreal x, qreal y, int selDebut, int selFin, const QPalette& palette) const;

private:
  struct Police {
    QFont police;
    QFontMetricsF mesures;
  };
  const Police& PoliceDe(int taillePoints, unsigned style) const;
  int TailleLigne(int ligne) const;

  std::shared_ptr<const TRapport> rapport_;
  EModeVue mode_;
  QFont base_;
  QPaintDevice* appareil_;
  qreal pixelsParPoint_;
  std::vector<int> hauts_;
  std::vector<int> ascents_;  // by point size
  mutable std::map<std::pair<int, unsigned>, std::unique_ptr<Police>> polices_;
};

// The text of a report's line as the views show it.
QString TexteAffiche(std::string_view octets);
