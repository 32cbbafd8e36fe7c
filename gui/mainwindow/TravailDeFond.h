#pragma once
// Work of the window run on a worker thread, so that the window answers meanwhile: its inputs
// are handed over whole when it starts, it is asked to stop through a state shared with the
// worker, and its result comes back whole on the window's thread when it ends, or nothing when
// it was stopped. The building of a report and the recursive listing are two of these.

#include <QFutureWatcher>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <functional>
#include <memory>
#include <utility>

// Partage: what the worker shares with the window, with an std::atomic<bool> arret at least;
// the worker may outlive a stop asked at the window's close, so it holds it too.
template <class Resultat, class Partage>
class TTravailDeFond {
public:
  using Pointeur = std::shared_ptr<const Resultat>;
  // Run on the worker thread; promesse takes the progress, partage tells a stop asked.
  using Travail = std::function<Pointeur(QPromise<Pointeur>& promesse, Partage& partage)>;
  // Called on the window's thread with the result, or null when the work was stopped.
  using Fin = std::function<void(Pointeur)>;

  explicit TTravailDeFond(Fin fin) : FFin(std::move(fin)) {
    QObject::connect(&FVeilleur, &QFutureWatcherBase::finished, &FVeilleur, [this] { Terminer(); });
  }
  // Stops work still running and waits for its thread.
  ~TTravailDeFond() {
    Arreter();
    Attendre();
  }
  TTravailDeFond(const TTravailDeFond&) = delete;
  TTravailDeFond& operator=(const TTravailDeFond&) = delete;

  // Starts the work; refused (false) while one runs.
  bool Lancer(Travail travail) {
    if (FEnCours) return false;
    FEnCours = true;
    FPartage = std::make_shared<Partage>();
    FVeilleur.setFuture(
        QtConcurrent::run([travail = std::move(travail), partage = FPartage](QPromise<Pointeur>& promesse) {
          promesse.addResult(travail(promesse, *partage));
        }));
    return true;
  }
  bool EnCours() const { return FEnCours; }
  // Asks the work to stop at its next step; the end follows with nothing.
  void Arreter() {
    if (FPartage) FPartage->arret = true;
  }
  // Blocks until the worker has ended, without telling the end.
  void Attendre() { FVeilleur.waitForFinished(); }
  // What the worker of the last start shares, to read its counts; null before any start.
  const Partage* Partagee() const { return FPartage.get(); }
  // The progress the worker tells through its promise, at a pace the window can follow.
  const QFutureWatcher<Pointeur>& Veilleur() const { return FVeilleur; }

private:
  void Terminer() {
    if (!FEnCours) return;
    FEnCours = false;
    Pointeur resultat;
    // a work stopped halfway gives a part, which is no result
    if (FVeilleur.future().resultCount() > 0 && !FPartage->arret) resultat = FVeilleur.result();
    FFin(std::move(resultat));
  }

  QFutureWatcher<Pointeur> FVeilleur;
  std::shared_ptr<Partage> FPartage;
  Fin FFin;
  bool FEnCours = false;
};
