/*
 * Reads a list of paths from a named file, or from standard input for "-", into the caller's
 * vector, and tells of a failure before returning false. System errors and refused entries take
 * separate messages, and a system error is looked at first.
 */
#include "AjouterListe.h"

#include <cerrno>
#include <iostream>
#include <system_error>

#include <unistd.h>

#include "ListeChemins.h"
#include "MessagesErreur.h"
#include "SystemeCommande.h"

namespace {

// Why a list was refused, with the start of the line at fault.
void SignalerListeRefusee(const std::string& nom, bool nul, const TLectureListe& lecture) {
  std::cerr << "kolvo-report: " << Visible(nom) << " : " << (nul ? "entrée " : "ligne ") << lecture.ligne;
  if (lecture.refus == TLectureListe::ERefus::kTropLongue) {
    std::cerr << " de plus de " << LongueurCheminMax() << " octets, trop longue pour un chemin : « "
              << Visible(lecture.debut) << "… »\n";
  } else {
    std::cerr << " coupée par un octet nul : « " << Visible(lecture.debut) << (lecture.coupe ? "…" : "")
              << " » ; une liste aux chemins finis par un octet nul (find -print0) se lit avec -0\n";
  }
}

}  // namespace

bool AjouterListe(const TOptionsCommande& options, bool entreeOuverte, std::vector<std::string>& chemins) {
  const bool entree = options.fichierListe == "-";
  const int fd = entree ? STDIN_FILENO : OuvrirLecture(options.fichierListe);
  std::error_code erreur;
  // With standard input closed at the start, descriptor 0 may since have been given to another
  // file, so it is refused here rather than read.
  if (entree && !entreeOuverte) erreur = std::error_code(EBADF, std::generic_category());
  if (fd < 0) erreur = std::error_code(errno, std::generic_category());
  TLectureListe lecture;
  if (!erreur) lecture = LireListeChemins(fd, options.listeNul, chemins);
  // Only a descriptor opened here is closed; standard input stays open.
  if (fd >= 0 && !entree) ::close(fd);
  // A failure to open is kept; otherwise the reading's own error is taken.
  if (!erreur) erreur = lecture.erreur;
  const std::string nomListe = entree ? "entrée standard" : options.fichierListe;
  if (erreur) {
    SignalerErreurSortie(nomListe, erreur);
    return false;
  }
  if (!lecture.Lue()) {
    SignalerListeRefusee(nomListe, options.listeNul, lecture);
    return false;
  }
  return true;
}
