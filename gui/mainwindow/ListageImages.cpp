#include "mainwindow/ListageImages.h"

#include <QtConcurrent/QtConcurrentRun>
#include <utility>

TListageImages::TListageImages(QObject* parent) : QObject(parent) {
  connect(&FVeilleur, &QFutureWatcherBase::finished, this, &TListageImages::Fin);
  // the worker only counts; the counts are read here at the pace of the eye
  FReleve.setInterval(100);
  connect(&FReleve, &QTimer::timeout, this, [this] { emit Progression(FEtat->dossiers, FEtat->images); });
}

TListageImages::~TListageImages() {
  Arreter();
  Attendre();
}

bool TListageImages::Lancer(const std::string& dossier, ListeurImages lister) {
  if (FEnCours) return false;
  FEnCours = true;
  FEtat = std::make_shared<TEtat>();
  auto travail = [dossier, lister = std::move(lister), etat = FEtat]() -> std::shared_ptr<const std::vector<TEnrNCI>> {
    TOptionsListe options;
    options.recursif = true;
    options.arret = &etat->arret;
    options.progression = [compte = etat.get()](std::size_t dossiers, std::size_t images) {
      compte->dossiers = dossiers;
      compte->images = images;
    };
    auto liste = std::make_shared<const std::vector<TEnrNCI>>(lister(dossier, options));
    // a walk stopped halfway gives a part of the tree, which is no listing of it
    if (etat->arret) return nullptr;
    return liste;
  };
  FVeilleur.setFuture(QtConcurrent::run(std::move(travail)));
  FReleve.start();
  return true;
}

void TListageImages::Arreter() {
  if (FEtat) FEtat->arret = true;
}

void TListageImages::Attendre() { FVeilleur.waitForFinished(); }

void TListageImages::Fin() {
  if (!FEnCours) return;
  FEnCours = false;
  FReleve.stop();
  std::shared_ptr<const std::vector<TEnrNCI>> liste;
  if (FVeilleur.future().resultCount() > 0 && !FEtat->arret) liste = FVeilleur.result();
  emit Termine(std::move(liste));
}
