#pragma once
// How the lines of a report are measured and painted on one device (the screen or a
// printer): fonts from the runs' sizes and styles, heights, indents, columns. The view and
// the printing share it, so that a printed page shows the view's styles.
//
// A line costs what shows of it, however long it is (a value of megabytes): each run is cut
// into pieces of a few hundred characters, whose left edges are measured from the line's
// start only as far as painting or a position needs, and kept; painting draws the pieces
// that meet the painted area. Lines made ready are kept for the next paint.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "report/ModeVue.h"
#include "report/Rapport.h"

class QPainter;
class QPaintDevice;
class QPalette;

// A place in the text of a view: a line and a column counted in UTF-16 units of its text,
// always at the edge of a grapheme cluster (a letter and its accents, a surrogate pair).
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

// What the measuring and painting have cost since the last reset, in UTF-16 units.
struct TCoutDessin {
  std::int64_t caracteresMesures = 0;
  std::int64_t caracteresDessines = 0;
};

class TDessinRapport {
public:
  // police: the device's base font; its family is used for every run, its size for the raw view.
  TDessinRapport(std::shared_ptr<const TRapport> rapport, EModeVue mode, const QFont& police, QPaintDevice* appareil);
  ~TDessinRapport();

  int NbLignes() const;
  QString Texte(int ligne) const;
  int Longueur(int ligne) const;
  // Line i runs from Haut(i) to Haut(i + 1), in device pixels; Haut(NbLignes()) is the total.
  int Haut(int ligne) const { return FHauts[static_cast<std::size_t>(ligne)]; }
  int Hauteur(int ligne) const { return Haut(ligne + 1) - Haut(ligne); }
  // The line that holds the vertical position y (clamped to the lines).
  int LigneA(int y) const;
  int Retrait(int ligne) const;
  // Every run of the line, measured whole.
  std::vector<TRunDessine> Runs(int ligne) const;
  // The line's exact width, measured whole.
  qreal Largeur(int ligne) const;
  // The line's width as far as it is known: exact once measured to its end, else the
  // measured part and the rest at the measured part's mean width.
  qreal LargeurConnue(int ligne) const;
  // A generous guess of the widest line, from the longest texts; a wider line met while
  // painting widens it.
  qreal LargeurEstimee() const;
  qreal XColonne(int ligne, int colonne) const;
  // The run of a line that holds a column (the last one at the line's end): its columns,
  // font and colour as painted with palette, without measuring the line.
  struct TRunA {
    int debut = 0;
    int fin = 0;
    QFont police;
    QColor couleur;
  };
  TRunA RunA(int ligne, int colonne, const QPalette& palette) const;
  // The column nearest to x, at a grapheme cluster's edge.
  int ColonneA(int ligne, qreal x) const;

  // On the screen the colours of the runs are made to stand out on the palette's base (a
  // dark theme); on paper they stay as the report has them.
  void AdapterCouleursAuFond(bool adapter) { FAdapterCouleurs = adapter; }

  // Paints line i with its top-left corner at (x, y); columns [selDebut, selFin) are shown
  // selected in the palette's colours. Only what meets the painter's clip (or its device)
  // is measured and drawn. Returns the line's width as known (LargeurConnue).
  qreal Dessiner(QPainter& p, int ligne, qreal x, qreal y, int selDebut, int selFin, const QPalette& palette) const;

  const TCoutDessin& Cout() const { return FCout; }
  void RemettreCout() const { FCout = {}; }

private:
  struct Police {
    QFont police;
    QFontMetricsF mesures;
  };
  struct LigneDessin;
  struct Peinture;
  const Police& PoliceDe(int taillePoints, unsigned style) const;
  // A run's colour as painted: invalid is the palette's text colour.
  QColor CouleurRun(const QColor& couleur, const QPalette& palette) const;
  int TailleLigne(int ligne) const;
  // The line made ready; valid until the next call.
  LigneDessin& Ligne(int ligne) const;
  // The line when it is kept ready, else null.
  const LigneDessin* LigneGardee(int ligne) const;
  // Line i of the raw view: each field shown, then the separator. Each field is made text on
  // its own: a folder whose name is not UTF-8 must not turn the UTF-8 values beside it into
  // Windows-1252 characters.
  QString TexteBrut(std::size_t i) const;
  std::unique_ptr<LigneDessin> Preparer(int ligne) const;
  // Measures the pieces from the first one not yet measured until the left edge of piece k
  // is known (k = the number of pieces: the line's end).
  void MesurerJusquAuMorceau(LigneDessin& l, std::size_t k) const;
  // Measures until the left edge known last lies at x or beyond, or the line's end.
  void MesurerJusquAX(LigneDessin& l, qreal x) const;
  std::size_t MorceauDeColonne(const LigneDessin& l, int colonne) const;
  qreal LargeurConnue(LigneDessin& l) const;
  qreal AvanceDans(const LigneDessin& l, std::size_t k, int colonne) const;
  // Paints piece k of the line; returns its length.
  int DessinerMorceau(const LigneDessin& l, std::size_t k, const Peinture& d) const;

  std::shared_ptr<const TRapport> FRapport;
  EModeVue FMode;
  QFont FBase;
  QPaintDevice* FAppareil;
  qreal FPixelsParPoint;
  bool FAdapterCouleurs = false;
  std::vector<int> FHauts;
  mutable std::map<std::pair<int, unsigned>, std::unique_ptr<Police>> FPolices;
  mutable std::unordered_map<int, std::unique_ptr<LigneDessin>> FCourtes;
  mutable std::vector<std::pair<int, std::unique_ptr<LigneDessin>>> FLongues;  // the last used last
  mutable TCoutDessin FCout;
};
