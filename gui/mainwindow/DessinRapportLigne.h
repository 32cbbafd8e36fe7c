#pragma once
// What the drawing of a report keeps of one line: its text, its runs, its pieces, and the left
// edges measured so far. Shared by the files of TDessinRapport only.

#include <QColor>
#include <QString>
#include <vector>

#include "mainwindow/DessinRapport.h"

// A piece is cut after about this many UTF-16 units: short enough that drawing or measuring
// one costs nothing, long enough that a line of megabytes holds few of them.
inline constexpr int kTailleMorceau = 256;

// A line made ready: its text, its runs, its pieces, and the left edges measured so far.
struct TDessinRapport::LigneDessin {
  struct Run {
    int debut = 0;
    int fin = 0;
    const Police* police = nullptr;
    QColor couleur;
  };
  struct Morceau {
    int debut = 0;
    int fin = 0;
    std::size_t run = 0;
  };
  QString texte;
  qreal retrait = 0;
  qreal ascent = 0;  // of the line's largest font: runs of different sizes share a baseline
  std::vector<Run> runs;
  std::vector<Morceau> morceaux;
  // xs[k]: left edge of piece k from the line's left edge, known for k < xs.size();
  // xs[morceaux.size()] is the line's end.
  std::vector<qreal> xs;
};
