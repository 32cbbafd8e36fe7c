#pragma once
// The report for programs: one JSON array, one object per listed image, the same bytes
// whatever the user's locale.

#include <bitset>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "metadata/EnrImage.h"
#include "metadata/ReglagesRegionaux.h"
#include "report/Enumeration.h"

// A text as a JSON string, quotes included. Bytes that are not UTF-8 (file names) are first
// made text by the project's rule.
std::string ChaineJSON(std::string_view octets);

// The regional settings the readers write the JSON values with, whatever the system's: a
// decimal point, and dates as the EXIF readers write them (dd/MM/yyyy HH:mm:ss).
TReglagesRegionaux ReglagesJSON();

// Writes the images as they come, one object each, keys in this order:
//   "Chemin"            the full path, as text (names that are not UTF-8 made text by the
//                       project's rule);
//   "Chemin (base64)"   only when the path is not UTF-8: its exact bytes, in base 64;
//   "Erreur", "Erreur, texte"
//                       only for an image that could not be read: the system's error name
//                       (EACCES, EIO...) and its English text;
//   then each ticked item's label, in item order: a string, trimmed, line breaks kept; an
//   array of strings for the repeatable IPTC items (keywords, supplemental categories).
class TEcrivainJSON {
public:
  TEcrivainJSON(std::ostream& sortie, const std::bitset<kNbItems>& items);
  void Image(const TEnrNCI& image, const TEnrImage& enr);
  // Closes the array; UTF-8 throughout.
  void Terminer();

private:
  std::ostream& FSortie;
  std::vector<int> FItems;
  std::vector<std::string> FCles;  // by entry of FItems, quoted, with the ": " after it
  bool FObjetEcrit = false;
  std::string FTexte;  // kept from image to image
};
