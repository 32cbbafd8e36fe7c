#include "GardeSortie.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include <sys/stat.h>

#include "MessagesErreur.h"
#include "metadata/Extensions.h"

std::optional<TIdFichier> IdFichier(const std::string& chemin) {
  struct stat etat {};
  if (::stat(chemin.c_str(), &etat) != 0 || !S_ISREG(etat.st_mode)) return std::nullopt;
  return TIdFichier{etat.st_dev, etat.st_ino};
}

void SignalerSortieLue(const std::string& sortie, const std::string& lu) {
  std::cerr << "kolvo-report: " << Visible(sortie) << " : le fichier de sortie est un des fichiers lus (" << Visible(lu)
            << ")\n";
}

bool VerifierSortie(const TOptionsCommande& options, const std::vector<std::string>& chemins,
                    TSortieExistante& existante) {
  if (options.fichierSortie.empty() || !(existante.id = IdFichier(options.fichierSortie))) return true;
  for (const std::string& chemin : chemins) {
    if (IdFichier(chemin) == existante.id) {
      SignalerSortieLue(options.fichierSortie, chemin);
      return false;
    }
  }
  std::error_code erreur;
  const std::filesystem::path destination = std::filesystem::canonical(options.fichierSortie, erreur);
  existante.comparerImages = erreur || EstTypeImage(destination.filename().string(), options.formatsRecents);
  return true;
}
