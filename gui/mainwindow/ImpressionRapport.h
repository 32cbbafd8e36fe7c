#pragma once
// The printing of a report view, in the view's fonts and colours: each line laid out within
// the printable width, a line too long wrapped with its continuation at the line's indent,
// and every page numbered at its foot ("Page N / M"). The work is cut in slices run from
// the event loop, so that the window and the progress dialog answer, and it can be stopped
// between two slices; the printer is used on the window's thread only. A print to a file is
// written beside it and put in its place once whole: a print stopped or failed leaves the
// former file as it was.

#include <QObject>
#include <QPainter>
#include <QPalette>
#include <QTextLayout>
#include <cstdint>
#include <memory>
#include <system_error>
#include <vector>

#include "mainwindow/DessinRapport.h"

class QPrinter;
class TRemplacementFichier;

class TImpressionRapport : public QObject {
  Q_OBJECT

public:
  TImpressionRapport(std::shared_ptr<const TRapport> rapport, EModeVue mode, const QFont& police,
                     std::unique_ptr<QPrinter> imprimante, QObject* parent = nullptr);
  ~TImpressionRapport() override;

  // Starts the slices from the event loop; Terminee follows.
  void Commencer();
  // Stops before the next slice: the job is given up where the printer allows it, and a
  // file being written is removed.
  void Annuler();
  bool EnCours() const { return FEnCours; }
  // Why the file printed to could not be written or put in place; empty otherwise.
  std::error_code Erreur() const { return FErreur; }

signals:
  // Layout first, then pages: fait out of total steps.
  void Progression(int fait, int total);
  // complete: every page was printed.
  void Terminee(bool complete);

private:
  // Where a page starts: a line of the view and one of its printed lines.
  struct TDebutPage {
    int ligne = 0;
    int sousLigne = 0;
  };
  bool Ouvrir();
  // One step of the layout, then one page; false when nothing is left.
  bool Etape();
  void Tranche();
  void Finir(bool complete);
  // The printed lines of a view's line wider than the page; empty for a line that fits.
  const std::vector<int>& Coupures(int ligne);
  bool Depasse(int ligne) const;
  void MettreEnPage(int ligne);
  void ImprimerPage(int page);
  void DessinerPied(int page);

  std::shared_ptr<const TRapport> FRapport;
  EModeVue FMode;
  QFont FPolice;
  std::unique_ptr<QPrinter> FImprimante;
  std::unique_ptr<TRemplacementFichier> FFichier;  // while printing to a file
  std::error_code FErreur;
  std::unique_ptr<TDessinRapport> FDessin;
  QPainter FPeintre;
  QPalette FPalette;
  int FLargeur = 0;       // of the printable area, in device pixels
  int FHauteurCorps = 0;  // the page's height above its foot
  int FHauteurPied = 0;

  std::vector<TDebutPage> FPages;
  std::vector<bool> FDepasse;  // the lines wider than the page, found while laying out
  int FYPage = 0;              // the height used on the last page while laying out
  int FLignesMisesEnPage = 0;
  int FPagesImprimees = 0;

  // the lines of the view's line laid out last
  int FLigneMiseEnForme = -1;
  std::unique_ptr<QTextLayout> FMise;
  std::vector<int> FHauteurs;  // of each printed line of it

  bool FEnCours = false;
  bool FAnnule = false;
};
