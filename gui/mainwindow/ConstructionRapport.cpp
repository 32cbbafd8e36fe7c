#include "mainwindow/ConstructionRapport.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

#include "report/ProduireRapport.h"

TConstructionRapport::TConstructionRapport(QObject* parent) : QObject(parent) {
  connect(&veilleur_, &QFutureWatcherBase::progressValueChanged, this,
          [this](int valeur) { emit Progression(valeur, veilleur_.progressMaximum()); });
  connect(&veilleur_, &QFutureWatcherBase::finished, this, &TConstructionRapport::Fin);
}

TConstructionRapport::~TConstructionRapport() {
  Arreter();
  Attendre();
}

bool TConstructionRapport::Lancer(TEntreesRapport entrees) {
  if (enCours_) return false;
  enCours_ = true;
  arret_ = std::make_shared<std::atomic<bool>>(false);
  auto travail = [entrees = std::move(entrees), arret = arret_](QPromise<std::shared_ptr<const TRapport>>& promesse) {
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
  veilleur_.setFuture(QtConcurrent::run(std::move(travail)));
  return true;
}

void TConstructionRapport::Arreter() {
  if (arret_) arret_->store(true);
}

void TConstructionRapport::Attendre() { veilleur_.waitForFinished(); }

void TConstructionRapport::Fin() {
  if (!enCours_) return;
  enCours_ = false;
  std::shared_ptr<const TRapport> rapport;
  const QFuture<std::shared_ptr<const TRapport>> future = veilleur_.future();
  if (future.resultCount() > 0 && !arret_->load()) rapport = future.result();
  emit Terminee(std::move(rapport));
}
