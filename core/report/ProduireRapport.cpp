#include "report/ProduireRapport.h"

#include <string>
#include <utility>

#include "report/LecturesAnticipees.h"

std::optional<TRapport> ProduireRapport(std::span<const TEnrNCI> images, const std::vector<bool>& cochees,
                                        const TChoixRapport& choix, const TProduction& production) {
  // each path is made once, here, for the readers; the builder takes the records in order
  std::vector<std::string> chemins;
  for (std::size_t i = 0; i < images.size(); ++i) {
    if (i < cochees.size() && cochees[i]) chemins.push_back(images[i].Chemin + images[i].Nom);
  }
  TLecturesAnticipees lectures(std::move(chemins), production.nbFilsLecture, production.lire);
  const LecteurEntree suivante = [&lectures, &production](std::size_t i, TEnrImage& enr) {
    lectures.Suivante(enr);
    if (production.lue) production.lue(i, enr);
  };
  return ConstruireRapportDepuis(images, cochees, choix, suivante, production.recevoir ? &production.recevoir : nullptr,
                                 production.progression, production.arret);
}
