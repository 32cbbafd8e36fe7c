#include "report/EcrireCSV.h"

#include "metadata/Texte.h"

namespace {

// Metadata texts come from outside: a spreadsheet must not run them.
bool DebuteCommeFormule(std::string_view champ) {
  if (champ.empty()) return false;
  switch (champ.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r': return true;
    default: return false;
  }
}

}  // namespace

void AjouterChampCSV(std::string& sortie, std::string_view octets) {
  // a name that is not UTF-8 is written as the display rule reads it, so that every CSV
  // decodes as UTF-8; line breaks stay, quoted, and other control characters are shown
  std::string affiche;
  std::string_view champ = octets;
  if (!EstVisible(octets, true) || !EstUtf8Strict(octets)) {
    affiche = TexteAffichable(octets, true);
    champ = affiche;
  }
  const bool formule = DebuteCommeFormule(champ);
  if (champ.find_first_of(",\"\r\n") == std::string_view::npos) {
    if (formule) sortie += '\'';
    sortie += champ;
    return;
  }
  sortie += '"';
  if (formule) sortie += '\'';
  for (const char c : champ) {
    if (c == '"') sortie += '"';
    sortie += c;
  }
  sortie += '"';
}

std::string ChampCSV(std::string_view champ) {
  std::string texte;
  AjouterChampCSV(texte, champ);
  return texte;
}

void AjouterLigneCSV(std::string& sortie, const TVueBrute& brut, std::size_t i) {
  for (std::size_t k = 0; k < brut.NbChamps(i); ++k) {
    if (k > 0) sortie += ',';
    AjouterChampCSV(sortie, brut.ChampExact(i, k));
  }
  // RFC 4180 ends each record with CRLF, which every spreadsheet and CSV library expects
  sortie += "\r\n";
}

void EcrireCSV(std::ostream& sortie, const TRapport& rapport) {
  std::string ligne;
  for (std::size_t i = 0; i < rapport.brut.NbLignes(); ++i) {
    ligne.clear();
    AjouterLigneCSV(ligne, rapport.brut, i);
    sortie.write(ligne.data(), static_cast<std::streamsize>(ligne.size()));
  }
}
