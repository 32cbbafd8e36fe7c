#include "mainwindow/TravailFenetre.h"

#include <QApplication>
#include <QShortcut>
#include <QWidget>
#include <utility>

namespace {

std::size_t Indice(ETravail travail) { return static_cast<std::size_t>(travail); }

}  // namespace

TTravailFenetre::TTravailFenetre(QWidget* fenetre, std::vector<QWidget*> entrees)
    : QObject(fenetre), FFenetre(fenetre), FEntrees(std::move(entrees)) {
  FEchap = new QShortcut(QKeySequence(Qt::Key_Escape), fenetre, this, &TTravailFenetre::Arreter);
  FEchap->setContext(Qt::WindowShortcut);
  FEchap->setEnabled(false);
}

TTravailFenetre::~TTravailFenetre() = default;

bool TTravailFenetre::EnCours(ETravail travail) const {
  return travail != ETravail::kAucun && FArrets[Indice(travail)] != nullptr;
}

ETravail TTravailFenetre::Etat() const {
  for (const ETravail t : {ETravail::kListage, ETravail::kConstruction, ETravail::kImpression}) {
    if (EnCours(t)) return t;
  }
  return ETravail::kAucun;
}

bool TTravailFenetre::Commencer(ETravail travail, std::function<void()> arreter) {
  const bool surLesEntrees = travail != ETravail::kImpression;
  if (travail == ETravail::kAucun || EnCours(travail) || (surLesEntrees && EntreesFigees())) return false;
  FArrets[Indice(travail)] = std::move(arreter);
  if (surLesEntrees) Figer(true);
  MajEchap();
  return true;
}

void TTravailFenetre::Terminer(ETravail travail, const std::function<void()>& dire) {
  if (!EnCours(travail)) return;
  FArrets[Indice(travail)] = nullptr;
  const bool surLesEntrees = travail != ETravail::kImpression;
  if (surLesEntrees) Figer(false);
  MajEchap();
  if (dire) dire();
  if (FFermetureDemandee) {
    FActionsDifferees.clear();
    // a print beside the work still runs: the close waits for it too
    if (Etat() == ETravail::kAucun) FFenetre->close();
    return;
  }
  if (surLesEntrees) {
    for (const std::function<void()>& action : std::exchange(FActionsDifferees, {})) action();
  }
}

bool TTravailFenetre::Differer(std::function<void()> action) {
  if (!EntreesFigees()) return false;
  FActionsDifferees.push_back(std::move(action));
  return true;
}

bool TTravailFenetre::AccepterFermeture() {
  if (Etat() == ETravail::kAucun) {
    FFermetureDemandee = false;
    return true;
  }
  // the window goes once the work has stopped: a build at most one image away, a listing
  // one folder away, a print at its next slice
  FFermetureDemandee = true;
  Arreter();
  return false;
}

void TTravailFenetre::Arreter() {
  // a copy: a stop that ends its work at once would empty its own slot
  const auto arrets = FArrets;
  for (const std::function<void()>& arreter : arrets) {
    if (arreter) arreter();
  }
}

void TTravailFenetre::MajEchap() { FEchap->setEnabled(Etat() != ETravail::kAucun); }

void TTravailFenetre::Figer(bool fige) {
  if (fige) FFocusAvantTravail = QApplication::focusWidget();
  for (QWidget* w : FEntrees) w->setEnabled(!fige);
  if (fige) {
    FCurseur.emplace(Qt::BusyCursor);
    return;
  }
  FCurseur.reset();
  emit EntreesRendues();
  if (FFocusAvantTravail) FFocusAvantTravail->setFocus();
  FFocusAvantTravail = nullptr;
}
