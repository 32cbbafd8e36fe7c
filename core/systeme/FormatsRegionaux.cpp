#include "systeme/FormatsRegionaux.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

struct TEntreeLangue {
  std::string_view nom;  // language code, or language and territory codes joined by "_"
  std::uint8_t motif;
};

#include "systeme/TableFormatsRegionaux.inc"

bool EstLettre(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool EstChiffre(char c) { return c >= '0' && c <= '9'; }
char Minuscule(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Majuscule(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The next tag of a name: its letters and digits up to a separator ("_", "-", ".", "@").
std::string_view Etiquette(std::string_view& reste) {
  const std::size_t fin = std::min(reste.find_first_of("_-.@"), reste.size());
  const std::string_view etiquette = reste.substr(0, fin);
  reste.remove_prefix(fin == reste.size() ? fin : fin + 1);
  return etiquette;
}

bool EstEtiquette(std::string_view texte) {
  return !texte.empty() && texte.size() <= 8 &&
         std::ranges::all_of(texte, [](char c) { return EstLettre(c) || EstChiffre(c); });
}

// The language and territory codes of a name, in their usual case; the script, codeset and
// modifier have no say in the formats found here.
bool LireNom(std::string_view nom, std::string& langue, std::string& territoire) {
  std::string_view etiquette = Etiquette(nom);
  if (!EstEtiquette(etiquette) || etiquette.size() < 2 || etiquette.size() > 3) return false;
  for (const char c : etiquette) langue += Minuscule(c);
  etiquette = Etiquette(nom);
  if (etiquette.size() == 4 && std::ranges::all_of(etiquette, EstLettre)) etiquette = Etiquette(nom);
  if (EstEtiquette(etiquette)) {
    for (const char c : etiquette) territoire += Majuscule(c);
  }
  return true;
}

const TEntreeLangue* Chercher(std::string_view nom) {
  const auto trouve = std::ranges::lower_bound(kLangues, nom, {}, &TEntreeLangue::nom);
  return trouve != std::end(kLangues) && trouve->nom == nom ? trouve : nullptr;
}

}  // namespace

TFormatsDates FormatsDeLocale(std::string_view nom) {
  std::string langue;
  std::string territoire;
  if (!LireNom(nom, langue, territoire)) return kMotifsC;
  const TEntreeLangue* entree = territoire.empty() ? nullptr : Chercher(langue + "_" + territoire);
  if (entree == nullptr) entree = Chercher(langue);
  return entree != nullptr ? kMotifs[entree->motif] : kMotifsC;
}
