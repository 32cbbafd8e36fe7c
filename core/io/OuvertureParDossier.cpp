#include "io/OuvertureParDossier.h"

#include <cerrno>
#include <string_view>

#include "io/Descripteurs.h"
#include "io/Fichier.h"
#include "io/Separateurs.h"

namespace {

// The folder part of chemin, ending with its separator; empty for a path that names no file in
// a folder.
std::string_view PartieDossier(const std::string& chemin) {
  std::size_t fin = chemin.size();
  while (fin > 0 && !EstSeparateur(chemin[fin - 1])) --fin;
  if (fin == 0 || fin == chemin.size()) return {};
  return std::string_view(chemin.data(), fin);
}

}  // namespace

TOuvertureParDossier::~TOuvertureParDossier() { Fermer(); }

void TOuvertureParDossier::Fermer() {
  if (FFd >= 0) FermerDescripteur(FFd);
  FFd = -1;
}

int TOuvertureParDossier::Ouvrir(const std::string& chemin) {
  std::size_t nom = 0;
  const int dossier = Dossier(chemin, nom);
  return dossier >= 0 ? OuvrirFichierDans(dossier, chemin.c_str() + nom) : OuvrirFichier(chemin);
}

bool TOuvertureParDossier::DansLeDossierTenu(const std::string& chemin) const {
  const std::string_view dossier = PartieDossier(chemin);
  return !dossier.empty() && dossier == FDossier;
}

int TOuvertureParDossier::Dossier(const std::string& chemin, std::size_t& nom) {
  nom = 0;
  const std::string_view dossier = PartieDossier(chemin);
  if (dossier.empty()) return -1;
  if (dossier != FDossier) {
    Fermer();
    FDossier.assign(dossier);
    FFd = OuvrirDossierTenu(FDossier);
    // short of descriptors, the folder is held again at the next file
    if (FFd < 0 && EstPenurieDescripteurs(errno)) FDossier.clear();
  }
  // a folder that cannot be held is left to the whole path, which gives the failure its errno
  if (FFd < 0) return -1;
  nom = dossier.size();
  return FFd;
}
