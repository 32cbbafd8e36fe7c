/*
 * Joins the threads that read images ahead to the builder that consumes their records. Both
 * overloads set up the readings over the paths to read, then share Produire, where records are
 * matched to entries by order alone.
 */
#include "report/ProduireRapport.h"

#include <algorithm>
#include <string>
#include <thread>
#include <utility>

#include "io/LecturesAnticipees.h"

namespace {

TFilsLecture FilsLecture(int nbFilsLecture) {
  // the reader reads the file at each path: the readers open them by batches
  if (nbFilsLecture != kNbFilsLectureAuto) return TFilsLecture{nbFilsLecture, nbFilsLecture, true};
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. Eight cores
  // give 7 and 31 threads besides the builder's; a single core still gives 1.
  const int nbCoeurs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return TFilsLecture{std::max(nbCoeurs - 1, 1), kNbFilsLectureMax - 1, true};
}

std::optional<TRapport> Produire(TEntreesListe& images, TLecturesAnticipees& lectures, const TChoixRapport& choix,
                                 const TProduction& production) {
  // The index does not choose the record: Suivante gives the next one, so the builder must ask
  // once for each ticked entry, in list order. i only serves to tell lue which entry it was.
  const LecteurEntree suivante = [&lectures, &production](std::size_t i) -> const TEnrImage& {
    const TEnrImage& enr = lectures.Suivante();
    if (production.lue) production.lue(i, enr);
    return enr;
  };
  return ConstruireRapportDepuis(images, choix, suivante, production.recevoir ? &production.recevoir : nullptr,
                                 production.progression, production.arret);
}

}  // namespace

std::optional<TRapport> ProduireRapport(std::span<const TEnrNCI> images, const std::vector<bool>& cochees,
                                        const TChoixRapport& choix, const TProduction& production) {
  // each path is made once, here, for the readers; the builder takes the records in order
  std::vector<std::string> chemins;
  for (std::size_t i = 0; i < images.size(); ++i) {
    // An entry beyond the end of cochees counts as not ticked.
    if (i < cochees.size() && cochees[i]) chemins.push_back(images[i].Chemin + images[i].Nom);
  }
  TLecturesAnticipees lectures(std::move(chemins), FilsLecture(production.nbFilsLecture), production.lire);
  TEntreesTableau entrees(images, cochees);
  return Produire(entrees, lectures, choix, production);
}

std::optional<TRapport> ProduireRapport(TListeEnFlux& images, const TChoixRapport& choix,
                                        const TProduction& production) {
  // The growing list serves twice, giving paths to the readers and entries to the builder.
  TLecturesAnticipees lectures(images, FilsLecture(production.nbFilsLecture), production.lire);
  return Produire(images, lectures, choix, production);
}
