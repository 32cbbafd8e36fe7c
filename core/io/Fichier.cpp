/*
 * Refuses an open descriptor unless it is a regular file outside the pseudo file systems, judging
 * from state fetched here or already known.
 */
#include "io/Fichier.h"

#include <cerrno>

#include "io/SystemesPseudo.h"

int RaisonDeNePasLire(int fd, TSystemesPseudo& pseudo) {
  TEtatFichier etat;
  if (const int erreur = EtatFichier(fd, etat); erreur != 0) return erreur;
  return RaisonDeNePasLire(fd, etat.genre, etat.peripherique, pseudo);
}

int RaisonDeNePasLire(int fd, TGenreFichier genre, std::uint64_t peripherique, TSystemesPseudo& pseudo) {
  if (genre == TGenreFichier::kDossier) return EISDIR;
  // The kind is tested first, so pseudo is asked only about regular files.
  if (genre != TGenreFichier::kOrdinaire || pseudo.Sur(fd, peripherique)) return kErreurPasFichierOrdinaire;
  return 0;
}
