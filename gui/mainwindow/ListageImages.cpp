#include "mainwindow/ListageImages.h"

#include <QtConcurrent/QtConcurrentRun>
#include <utility>

TListageImages::TListageImages(QObject* parent) : QObject(parent) {
  connect(&veilleur_, &QFutureWatcherBase::finished, this, &TListageImages::Fin);
  // the worker only counts; the counts are read here at the pace of the eye
  releve_.setInterval(100);
  connect(&releve_, &QTimer::timeout, this, [this] { emit Progression(etat_->dossiers, etat_->images); });
}

TListageImages::~TListageImages() {
  Arreter();
  Attendre();
}

bool TListageImages::Lancer(const std::string& dossier, ListeurImages lister) {
  if (enCours_) return false;
  enCours_ = true;
  etat_ = std::make_shared<TEtat>();
  auto travail = [dossier, lister = std::move(lister), etat = etat_]() -> std::shared_ptr<const std::vector<TEnrNCI>> {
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
  veilleur_.setFuture(QtConcurrent::run(std::move(travail)));
  releve_.start();
  return true;
}

void TListageImages::Arreter() {
  if (etat_) etat_->arret = true;
}

void TListageImages::Attendre() { veilleur_.waitForFinished(); }

void TListageImages::Fin() {
  if (!enCours_) return;
  enCours_ = false;
  releve_.stop();
  std::shared_ptr<const std::vector<TEnrNCI>> liste;
  if (veilleur_.future().resultCount() > 0 && !etat_->arret) liste = veilleur_.result();
  emit Termine(std::move(liste));
}
