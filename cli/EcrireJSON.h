#pragma once
// The raw view as JSON, for scripts: one array, one object per reported image.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "report/Rapport.h"

// A text as a JSON string, quotes included, escaped by Qt's JSON writer. Bytes that are
// not UTF-8 (file names) are first made text by the project's rule.
std::string ChaineJSON(std::string_view octets);

// Writes the rows of a raw view as they come: the header's fields become the keys ("Chemin",
// "Image", then the ticked items' labels), in their order, and each later row one object.
// Names are written exactly, without the blanks that stand for their line breaks in the view.
class TEcrivainJSON {
public:
  explicit TEcrivainJSON(std::ostream& sortie) : sortie_(sortie) {}
  void Ligne(const TVueBrute& brut, std::size_t ligne);
  // Closes the array; UTF-8 throughout.
  void Terminer();

private:
  std::ostream& sortie_;
  std::vector<std::string> cles_;
  bool enteteLue_ = false;
  bool objetEcrit_ = false;
  std::string texte_;  // kept from row to row
};

// The whole raw view of a report, as TEcrivainJSON writes it.
void EcrireJSON(std::ostream& sortie, const TRapport& rapport);
