#pragma once
// One view of the report, formatted or raw. It paints only the lines that show, straight
// from the report model: a report of many thousand images opens and jumps at once, where a
// text document would lay out every line first. It gives what a read-only text control
// gives: selection by mouse and keyboard, copy, select all, scrolling, a selection still
// shown while the focus is elsewhere.

#include <QAbstractScrollArea>
#include <memory>

#include "mainwindow/DessinRapport.h"

class QMenu;

class TVueRapport : public QAbstractScrollArea {
  Q_OBJECT

public:
  // Room between the view's frame and its text.
  static constexpr int kMarge = 3;

  explicit TVueRapport(EModeVue mode, QWidget* parent = nullptr);
  ~TVueRapport() override;

  EModeVue Mode() const { return FMode; }
  // Shows a report (nothing for a null one), its first line at the top, nothing selected.
  void FixerRapport(std::shared_ptr<const TRapport> rapport);
  const std::shared_ptr<const TRapport>& Rapport() const { return FRapport; }
  // Changes with every report shown, for what is worked out once per report.
  int Generation() const { return FGeneration; }
  // How the lines are measured and painted on the screen; null before any report.
  const TDessinRapport* Dessin() const { return FDessin.get(); }

  // A word shown under the lines, in the placeholder colour: why the report holds no image.
  // Showing another report takes it away.
  void FixerAvis(const QString& avis);
  const QString& Avis() const { return FAvis; }

  int NbLignes() const;
  QString Texte(int ligne) const;
  // The place after the last line break: the end of the whole text.
  TPositionTexte Fin() const { return {NbLignes(), 0}; }

  // The selection runs from the anchor to the caret, either way.
  TPositionTexte Ancre() const { return FAncre; }
  TPositionTexte Curseur() const { return FCurseur; }
  TPositionTexte SelectionDebut() const { return std::min(FAncre, FCurseur); }
  TPositionTexte SelectionFin() const { return std::max(FAncre, FCurseur); }
  bool SelectionVide() const { return FAncre == FCurseur; }
  // Sets the selection back as it was noted, without scrolling.
  void FixerSelection(TPositionTexte ancre, TPositionTexte curseur);
  void ToutSelectionner();
  // The selected text, each line break as "\n".
  QString TexteSelection() const;
  // The selection to the clipboard, in the formats of TDonneesPressePapiers.
  void Copier();

  // The French context menu: "Copier" and "Tout sélectionner".
  std::unique_ptr<QMenu> CreerMenuContexte();

  int PremiereLigneVisible() const;
  // -1: the selection collapses to its start, shown if needed. Otherwise line n at the top
  // (or as near as the view scrolls at the end), the whole line selected, at the far left.
  void MontrerLigne(int n);
  // Scrolls as little as needed to show a place.
  void AssurerVisible(TPositionTexte position);
  // The place nearest to a point of the viewport.
  TPositionTexte PositionA(const QPoint& point) const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  void MettreAJourBarres();
  // Tells assistive technologies where the caret and the selection now stand.
  void SignalerSelection();
  TPositionTexte Borner(TPositionTexte position) const;
  int Longueur(int ligne) const;
  void Deplacer(TPositionTexte position, bool etendre);
  TPositionTexte Voisine(int touche, bool parMot) const;

  EModeVue FMode;
  std::shared_ptr<const TRapport> FRapport;
  std::unique_ptr<TDessinRapport> FDessin;
  qreal FLargeur = 0;  // the widest line known so far
  TPositionTexte FAncre;
  TPositionTexte FCurseur;
  bool FSelectionSouris = false;
  int FGeneration = 0;
  QString FAvis;
};
