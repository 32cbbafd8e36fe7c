/*
 * Writes kolvo-report's failure lines to standard error, with names passed through AjouterVisible
 * first.
 */
#include "MessagesErreur.h"

#include <iostream>

#include "metadata/SourceOctets.h"
#include "metadata/Texte.h"

std::string Visible(std::string_view octets) {
  std::string texte;
  AjouterVisible(texte, octets);
  return texte;
}

void SignalerErreurSortie(const std::string& nom, std::error_code erreur) {
  std::cerr << "kolvo-report: " << Visible(nom) << " : " << erreur.message() << '\n';
}

void Echecs::operator()(const std::string& chemin, int erreur) {
  // Held for the whole message, so that lines from two threads do not mix, and for the write to
  // FSurvenu.
  const std::lock_guard verrou(FMutex);
  std::cerr << "kolvo-report: " << Visible(chemin) << " : "
            << (erreur == kErreurPasFichierOrdinaire ? std::string("Pas un fichier ordinaire")
                                                     : std::error_code(erreur, std::generic_category()).message())
            << '\n';
  FSurvenu = true;
}
