/*
 * Compares files by device and number instead of path text, so an output reached through a link or
 * another spelling is still recognised as one of the paths to read.
 */
#include "GardeSortie.h"

#include <iostream>

#include "MessagesErreur.h"
#include "SystemeCommande.h"
#include "metadata/Extensions.h"

std::optional<TIdFichier> IdFichier(const std::string& chemin) {
  TIdFichier id;
  if (!IdentiteFichier(chemin, id.peripherique, id.numero)) return std::nullopt;
  return id;
}

void SignalerSortieLue(const std::string& sortie, const std::string& lu) {
  std::cerr << "kolvo-report: " << Visible(sortie) << " : le fichier de sortie est un des fichiers lus (" << Visible(lu)
            << ")\n";
}

bool VerifierSortie(const TOptionsCommande& options, const std::vector<std::string>& chemins,
                    TSortieExistante& existante) {
  if (options.fichierSortie.empty() || !(existante.id = IdFichier(options.fichierSortie))) return true;
  for (const std::string& chemin : chemins) {
    // A path with no identity gives none, which cannot equal the id already held here.
    if (IdFichier(chemin) == existante.id) {
      SignalerSortieLue(options.fichierSortie, chemin);
      return false;
    }
  }
  std::string nom;
  // When the final name cannot be found, the images are compared anyway.
  existante.comparerImages =
      !NomAuBoutDesLiens(options.fichierSortie, nom) || EstTypeImage(nom, options.formatsRecents);
  return true;
}
