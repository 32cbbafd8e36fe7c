#include "SousDossiers.h"

#include <filesystem>
#include <system_error>

#include "CheminsUtf8.h"
#include "TexteAffiche.h"

namespace {

// Calls montre(name) for each sub-folder the tree shows, in listing order, until it
// answers false. Hidden entries are looked at; folders whose name begins with a full stop
// are never shown. Only folders and links to folders count: fifos, sockets, devices and
// dangling links are no folders. An empty path stands for no folder: it must not list the
// current one.
template <typename Rappel>
void PourChaqueSousDossier(const std::string& dossier, Rappel montre) {
  namespace fs = std::filesystem;
  if (dossier.empty()) return;
  std::error_code erreur;
  fs::directory_iterator entrees(CheminSysteme(dossier), fs::directory_options::skip_permission_denied, erreur);
  for (; !erreur && entrees != fs::directory_iterator(); entrees.increment(erreur)) {
    const std::string nom = OctetsDuChemin(entrees->path().filename());
    if (nom.empty() || nom.front() == '.') continue;
    std::error_code etat;
    if (!entrees->is_directory(etat)) continue;  // follows a link to what it leads to
    if (!montre(nom)) return;
  }
}

}  // namespace

TOrdreDossiers::TOrdreDossiers() { FOrdre.setCaseSensitivity(Qt::CaseInsensitive); }

bool TOrdreDossiers::operator()(const TNomDossier& a, const TNomDossier& b) const {
  const int comparaison = FOrdre.compare(a.second, b.second);
  if (comparaison != 0) return comparaison < 0;
  return a.second != b.second ? a.second < b.second : a.first < b.first;
}

std::vector<TNomDossier> SousDossiers(const std::string& base) {
  std::vector<TNomDossier> noms;
  PourChaqueSousDossier(base, [&noms](const std::string& nom) {
    noms.emplace_back(nom, TexteAffiche(nom));
    return true;
  });
  return noms;
}

bool AUnSousDossier(const std::string& dossier) {
  bool trouve = false;
  PourChaqueSousDossier(dossier, [&trouve](const std::string&) {
    trouve = true;
    return false;  // the first one is enough
  });
  return trouve;
}
