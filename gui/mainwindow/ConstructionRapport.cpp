#include "mainwindow/ConstructionRapport.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

#include "report/ProduireRapport.h"

TConstructionRapport::TConstructionRapport(QObject* parent) : QObject(parent) {
  connect(&FVeilleur, &QFutureWatcherBase::progressValueChanged, this,
          [this](int valeur) { emit Progression(valeur, FVeilleur.progressMaximum()); });
  connect(&FVeilleur, &QFutureWatcherBase::finished, this, &TConstructionRapport::Fin);
}

TConstructionRapport::~TConstructionRapport() {
  Arreter();
  Attendre();
}

bool TConstructionRapport::Lancer(TEntreesRapport entrees) {
  if (FEnCours) return false;
  FEnCours = true;
  FArret = std::make_shared<std::atomic<bool>>(false);
  auto travail = [entrees = std::move(entrees), arret = FArret](QPromise<std::shared_ptr<const TRapport>>& promesse) {
    const auto total = static_cast<int>(entrees.images->size());
    promesse.setProgressRange(0, total);
    TProduction production;
    production.lire = entrees.lire;
    production.nbFilsLecture = entrees.nbFilsLecture;
    production.arret = arret.get();
    // the future passes the progress on to the window at a pace it can follow
    production.progression = [&promesse](std::size_t i, std::size_t) { promesse.setProgressValue(static_cast<int>(i)); };
    std::optional<TRapport> rapport = ProduireRapport(*entrees.images, entrees.cochees, entrees.choix, production);
    promesse.addResult(rapport ? std::make_shared<const TRapport>(std::move(*rapport)) : nullptr);
  };
  FVeilleur.setFuture(QtConcurrent::run(std::move(travail)));
  return true;
}

void TConstructionRapport::Arreter() {
  if (FArret) FArret->store(true);
}

void TConstructionRapport::Attendre() { FVeilleur.waitForFinished(); }

void TConstructionRapport::Fin() {
  if (!FEnCours) return;
  FEnCours = false;
  std::shared_ptr<const TRapport> rapport;
  const QFuture<std::shared_ptr<const TRapport>> future = FVeilleur.future();
  if (future.resultCount() > 0 && !FArret->load()) rapport = future.result();
  emit Terminee(std::move(rapport));
}
