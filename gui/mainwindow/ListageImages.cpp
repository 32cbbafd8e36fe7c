/*
 * Runs a recursive folder listing through FTravail, whose shared TEtat carries the stop request in
 * and the counts out. From an accepted Lancer until the end callback, a 100 ms timer turns those
 * counts into Progression.
 */
#include "mainwindow/ListageImages.h"

#include <utility>

TListageImages::TListageImages(QObject* parent)
    : QObject(parent), FTravail([this](std::shared_ptr<const std::vector<TEnrNCI>> liste) {
        // Stopped before Termine, so a slot that starts another listing does not have its new
        // timer stopped here.
        FReleve.stop();
        emit Termine(std::move(liste));
      }) {
  // the worker only counts; the counts are read here at the pace of the eye
  FReleve.setInterval(100);
  connect(&FReleve, &QTimer::timeout, this, [this] {
    const TEtat& etat = *FTravail.Partagee();
    emit Progression(etat.dossiers, etat.images);
  });
}

TListageImages::~TListageImages() = default;

bool TListageImages::Lancer(const std::string& dossier, ListeurImages lister) {
  // The path is copied into the task, since the caller's string may be gone while the worker runs.
  const bool lance = FTravail.Lancer(
      [dossier, lister = std::move(lister)](QPromise<std::shared_ptr<const std::vector<TEnrNCI>>>&,
                                            TEtat& etat) -> std::shared_ptr<const std::vector<TEnrNCI>> {
        TOptionsListe options;
        options.recursif = true;
        options.arret = &etat.arret;
        options.progression = [&etat](std::size_t dossiers, std::size_t images) {
          etat.dossiers = dossiers;
          etat.images = images;
        };
        return std::make_shared<const std::vector<TEnrNCI>>(lister(dossier, options));
      });
  // A refused call leaves the running listing's timer undisturbed.
  if (lance) FReleve.start();
  return lance;
}

void TListageImages::Arreter() { FTravail.Arreter(); }

void TListageImages::Attendre() { FTravail.Attendre(); }
