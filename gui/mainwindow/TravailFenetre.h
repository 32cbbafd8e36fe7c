#pragma once
// The long work of the main window and what it costs the rest of the window. A listing or a
// build takes its inputs from the window's controls: while one runs those controls are frozen,
// an action that would change them waits for its end, and the two never run at once. A print
// keeps a report of its own and may run beside either. Échap stops the work under way; a
// close asked meanwhile stops it, and the window closes once it has ended.

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "mainwindow/CurseurAttente.h"

class QShortcut;
class QWidget;

enum class ETravail { kAucun, kListage, kConstruction, kImpression };

class TTravailFenetre : public QObject {
  Q_OBJECT

public:
  // entrees: the controls a listing or a build takes its inputs from; fenetre owns the object
  // and Échap, and is closed once the work ends when a close was asked.
  TTravailFenetre(QWidget* fenetre, std::vector<QWidget*> entrees);
  ~TTravailFenetre() override;

  bool EnCours(ETravail travail) const;
  // The work on the inputs, a listing or a build, else a print, else kAucun.
  ETravail Etat() const;
  // A listing or a build runs: the inputs are frozen and actions on them wait.
  bool EntreesFigees() const { return EnCours(ETravail::kListage) || EnCours(ETravail::kConstruction); }

  // The work begins; arreter asks it to stop at its next step. A listing or a build is
  // refused (false) while either runs, a print while one runs.
  bool Commencer(ETravail travail, std::function<void()> arreter);
  // The work has ended: the inputs back after a listing or a build, then what the end tells
  // the user (dire, may be empty), then a close asked meanwhile once nothing runs, else the
  // actions kept.
  void Terminer(ETravail travail, const std::function<void()>& dire = {});
  // While the inputs are frozen, keeps an action for their thaw, in order, and returns true;
  // otherwise false, and the caller acts now.
  bool Differer(std::function<void()> action);
  // A close asked: true when nothing runs; otherwise the work is stopped, the close kept for
  // its end, and false.
  bool AccepterFermeture();
  // Asks every work under way to stop (Échap).
  void Arreter();

signals:
  // The inputs are enabled again: what depends on more than the work follows.
  void EntreesRendues();

private:
  void Figer(bool fige);
  void MajEchap();

  QWidget* FFenetre;
  std::vector<QWidget*> FEntrees;
  // the stop of each work under way, by ETravail; empty when it does not run
  std::array<std::function<void()>, 4> FArrets;
  // Actions asked while the inputs were frozen (a click that its button had begun before it
  // was disabled), run in their order once they thaw.
  std::vector<std::function<void()>> FActionsDifferees;
  bool FFermetureDemandee = false;
  // Échap lives only while work runs, so that it takes the key from no control otherwise.
  QShortcut* FEchap;
  QPointer<QWidget> FFocusAvantTravail;
  std::optional<TCurseurAttente> FCurseur;
};
