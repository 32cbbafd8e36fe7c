/*
 * Runs ProduireRapport on a worker through FTravail and turns what comes back into signals. Lancer
 * hands over the inputs, the worker publishes its progress through the promise, and the watcher
 * relays it as Progression. The result, null after a stop, leaves through Terminee.
 */
#include "mainwindow/ConstructionRapport.h"

#include <utility>

#include "report/ProduireRapport.h"

TConstructionRapport::TConstructionRapport(QObject* parent)
    : QObject(parent),
      FTravail([this](std::shared_ptr<const TRapport> rapport) { emit Terminee(std::move(rapport)); }) {
  const auto& veilleur = FTravail.Veilleur();
  connect(&veilleur, &QFutureWatcherBase::progressValueChanged, this,
          [this, &veilleur](int valeur) { emit Progression(valeur, veilleur.progressMaximum()); });
}

TConstructionRapport::~TConstructionRapport() = default;

bool TConstructionRapport::Lancer(TEntreesRapport entrees) {
  // The inputs are moved into the task, so the worker relies on nothing of the caller's stack;
  // images must not be null.
  return FTravail.Lancer([entrees = std::move(entrees)](QPromise<std::shared_ptr<const TRapport>>& promesse,
                                                        TArret& partage) -> std::shared_ptr<const TRapport> {
    const auto total = static_cast<int>(entrees.images->size());
    promesse.setProgressRange(0, total);
    TProduction production;
    production.lire = entrees.lire;
    production.nbFilsLecture = entrees.nbFilsLecture;
    // The flag is shared between threads, which is why it is atomic.
    production.arret = &partage.arret;
    // the future passes the progress on to the window at a pace it can follow
    production.progression = [&promesse](std::size_t i, std::size_t) {
      promesse.setProgressValue(static_cast<int>(i));
    };
    std::optional<TRapport> rapport = ProduireRapport(*entrees.images, entrees.cochees, entrees.choix, production);
    // An empty optional becomes the null pointer that Terminee reports.
    return rapport ? std::make_shared<const TRapport>(std::move(*rapport)) : nullptr;
  });
}

void TConstructionRapport::Arreter() { FTravail.Arreter(); }

void TConstructionRapport::Attendre() { FTravail.Attendre(); }
