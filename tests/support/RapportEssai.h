#pragma once
// A small report built from made-up records, for the tests of what shows or saves a report.

#include <memory>
#include <string>
#include <vector>

#include "report/ConstruireRapport.h"

// A report of n images of "/photos/", each with a camera, a focal length and a caption.
inline std::shared_ptr<const TRapport> RapportEssai(int n) {
  std::vector<TEnrNCI> images;
  for (int i = 0; i < n; ++i) images.push_back(TEnrNCI{"/photos/", "img" + std::to_string(i) + ".jpg"});
  TChoixRapport choix;
  choix.items.set();
  choix.separateur = "|";
  choix.dossierLu = "/photos/";
  const LecteurImage lire = [](const std::string& chemin, TEnrImage& enr) {
    enr = TEnrImage{};
    enr.bEXIF = enr.bIPTC = true;
    enr.cAppareil = "Canon EOS";
    enr.cFocale = "50";
    enr.cLegendeTitre = "Vue de " + chemin.substr(8) + " {été}";
  };
  return std::make_shared<const TRapport>(
      ConstruireRapport(images, std::vector<bool>(images.size(), true), choix, lire));
}
