#include "report/EcrireCSV.h"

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
    case '\r':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string ChampCSV(std::string_view champ) {
  std::string texte;
  if (DebuteCommeFormule(champ)) texte += '\'';
  texte += champ;
  if (texte.find_first_of(",\"\r\n") == std::string::npos) return texte;
  std::string cite = "\"";
  for (const char c : texte) {
    if (c == '"') cite += '"';
    cite += c;
  }
  cite += '"';
  return cite;
}

void EcrireCSV(std::ostream& sortie, const TRapport& rapport) {
  std::string ligne;
  for (std::size_t i = 0; i < rapport.brut.NbLignes(); ++i) {
    ligne.clear();
    for (std::size_t k = 0; k < rapport.brut.NbChamps(i); ++k) {
      if (k > 0) ligne += ',';
      ligne += ChampCSV(rapport.brut.ChampExact(i, k));
    }
    ligne += '\n';
    sortie.write(ligne.data(), static_cast<std::streamsize>(ligne.size()));
  }
}
