#pragma once
// Builds the report of the ticked images of an image list.

#include <bitset>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "metadata/EnrImage.h"
#include "report/Enumeration.h"
#include "report/Rapport.h"

// Fills the record with the metadata of one image file, given its full path. Each call must
// reset every item that it fills and bEXIF and bIPTC, since the record is reused.
using LecteurImage = std::function<void(const std::string& chemin, TEnrImage& enr)>;

// Told before each entry of the image list is handled: its index and the list's size.
using SignalerProgression = std::function<void(std::size_t i, std::size_t n)>;

struct TChoixRapport {
  std::bitset<kNbItems> items;  // bit i: item i is ticked
  std::string separateur;       // empty, or one character
  std::string dossierLu;        // the folder of the listing, ending with "/"
  bool lectureRecursive = false;
  // Without it the formatted view is left empty, its line positions still given: a
  // caller that writes only the raw view spares the memory.
  bool vueFormatee = true;
};

// cochees[i] tells whether image i is ticked; a missing entry counts as not ticked.
TRapport ConstruireRapport(std::span<const TEnrNCI> images, const std::vector<bool>& cochees,
                           const TChoixRapport& choix, const LecteurImage& lire,
                           const SignalerProgression& progression = {});
