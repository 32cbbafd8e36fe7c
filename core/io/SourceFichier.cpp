#include "io/SourceFichier.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "io/ContexteLecture.h"
#include "io/Descripteurs.h"
#include "io/LotDeTetes.h"
#include "io/OuvertureParDossier.h"

SourceFichier::SourceFichier(const std::string& chemin, TContexteLecture& contexte) : FContexte(contexte) {
  Ouvrir(chemin);
}

SourceFichier::SourceFichier(const std::string& chemin)
    : FContextePropre(std::make_unique<TContexteLecture>()), FContexte(*FContextePropre) {
  Ouvrir(chemin);
}

SourceFichier::~SourceFichier() {
  FContexte.Apprendre(FFinProcheVoulue);
  FContexte.RendreTete(std::move(FTete.octets));
  FContexte.RendreTete(std::move(FFenetre.octets));
  Fermer();
}

void SourceFichier::Ouvrir(const std::string& chemin) {
  TTetePreparee preparee;
  TLotDeTetes* lot = FContexte.Lot();
  // a batch's file was looked at once open, before its first read
  if (lot != nullptr && lot->Prendre(chemin, preparee)) {
    FFd = preparee.fd;
    FTete.octets = std::move(preparee.octets);
  } else {
    FFd = OuvrirFichierSeul(chemin);
    preparee.erreur = errno;
    if (FFd >= 0) preparee.erreur = RaisonDeNePasLire(FFd, FContexte.SystemesPseudo());
  }
  if (FFd < 0 || preparee.erreur != 0) {
    Echec(preparee.erreur);
    Fermer();
    return;
  }
  if (!FTete.octets) FTete.octets = FContexte.PrendreTete();
  // a path that cannot be read (a folder, a fifo) fails here
  const std::int64_t lus = LireTete(preparee.resultat);
  if (lus < 0) {
    Fermer();
    return;
  }
  FTete.taille = static_cast<std::size_t>(lus);
  MettreEnMemoire(FTete.octets.get(), FTete.taille);
}

int SourceFichier::OuvrirUneFois(const std::string& chemin) {
  TOuvertureParDossier* parDossier = FContexte.ParDossier();
  return parDossier != nullptr ? parDossier->Ouvrir(chemin) : OuvrirFichier(chemin);
}

// A shortage of descriptors is never the file's failure: what this thread's batch holds and
// no longer needs is given back first (its closings put off, its files not taken yet, which
// are then opened one by one), then the opening waits for those of the other threads.
int SourceFichier::OuvrirFichierSeul(const std::string& chemin) {
  int fd = OuvrirUneFois(chemin);
  if (fd >= 0 || !EstPenurieDescripteurs(errno)) return fd;
  if (TLotDeTetes* lot = FContexte.Lot()) lot->Liberer();
  EssayerMalgrePenurie([&] { return (fd = OuvrirUneFois(chemin)) >= 0; });
  return fd;
}

void SourceFichier::Fermer() {
  if (FFd >= 0) {
    if (TLotDeTetes* lot = FContexte.Lot()) {
      lot->Fermer(FFd);
    } else {
      FermerDescripteur(FFd);
    }
  }
  FFd = -1;
}

std::int64_t SourceFichier::LireTeteChronometree(std::size_t n) {
  const auto debut = std::chrono::steady_clock::now();
  const std::int64_t lus = LireBloc(0, n, FTete.octets.get());
  FContexte.NoterPremiereLecture(std::chrono::steady_clock::now() - debut);
  return lus;
}

std::int64_t SourceFichier::LireTete(std::int64_t dejaLu) {
  if (FContexte.DepuisLeStockage()) return LireTeteChronometree(PreparerLectureStockage());
  const std::size_t n = FContexte.PremiereLecture();
  const std::int64_t enMemoire = dejaLu == TTetePreparee::kNonLue ? LireSansAttendre(FFd, n, FTete.octets.get())
                                 : dejaLu >= 0                    ? dejaLu
                                 : dejaLu == -EAGAIN              ? kPasEnMemoire
                                                                  : kSansReponse;
  if (enMemoire == kSansReponse) return LireTeteChronometree(n);
  // Not held: a head from the storage, or in memory but with a page marked for reading ahead,
  // which a read that may not wait does not start (a file read once before is often left
  // so). The read's time tells which.
  if (enMemoire == kPasEnMemoire) return LireTeteChronometree(PreparerLectureStockage());
  // Short of n, the file's end or the part of the head that the cache held, which the last
  // file's needs may have run past: the walk reads on from there only if it needs to.
  return enMemoire;
}

// From memory the advice would only cost a system call a file.
std::size_t SourceFichier::PreparerLectureStockage() const {
  ConseillerLectureAuHasard(FFd);
  return std::max(kPremiereLectureStockage, FContexte.PremiereLecture());
}

std::int64_t SourceFichier::LireBloc(std::uint64_t debut, std::uint64_t fin, std::uint8_t* dest) {
  const std::int64_t lus = LireJusquA(FFd, debut, static_cast<std::size_t>(fin - debut), dest);
  if (lus < 0) {
    Echec(errno);
    return -1;
  }
  // a read short of its end has met the file's end; one that read nothing only says the
  // end lies at or before its start
  if (lus > 0 && static_cast<std::uint64_t>(lus) < fin - debut && !FTailleConnue) {
    FTaille = debut + static_cast<std::uint64_t>(lus);
    FTailleConnue = true;
  }
  return lus;
}

std::uint64_t SourceFichier::Taille() const {
  if (FTailleConnue || FFd < 0) return FTaille;
  FTailleConnue = true;
  // the bytes already read stay inside the source, even if the file has shrunk since
  const std::uint64_t lus = std::max(FTete.Fin(), FFenetre.Fin());
  FTaille = lus;
  TEtatFichier etat;
  // only a regular file has a size to trust: a device would read without end
  if (EtatFichier(FFd, etat) != 0 || etat.genre != TGenreFichier::kOrdinaire) return FTaille;
  FTaille = std::max(etat.taille, lus);
  return FTaille;
}

bool SourceFichier::Contient(std::uint64_t fin) {
  if (FFd < 0) return false;
  if (fin <= FTete.Fin() || (fin > 0 && FFenetre.Tient(fin - 1, 1))) return true;
  if (FTailleConnue) return fin <= FTaille;
  // a walk moves to bytes it is about to read: bringing them in costs no more than asking
  if (fin <= kTailleTete || FFenetre.Prolongeable(fin - 1, fin)) return Amener(fin - 1, 1) != nullptr;
  return fin <= Taille();
}

bool SourceFichier::LireA(std::uint64_t position, std::size_t n, std::uint8_t* dest) {
  if (FFd < 0 || position > UINT64_MAX - n) return false;
  // nothing to read: only whether the position lies within the file
  if (n == 0) return Contient(position);
  if (n <= kTailleTete) {
    const std::uint8_t* octets = Amener(position, n);
    if (octets == nullptr) return false;
    std::memcpy(dest, octets, n);
    return true;
  }
  const std::uint64_t taille = Taille();
  if (position > taille || n > taille - position) return false;
  const std::int64_t lus = LireJusquA(FFd, position, n, dest);
  if (lus < 0) Echec(errno);
  return lus >= 0 && static_cast<std::size_t>(lus) == n;
}

const std::uint8_t* SourceFichier::Amener(std::uint64_t position, std::size_t n) {
  const std::uint64_t fin = position + n;
  for (Plage* plage : {&FTete, &FFenetre}) {
    if (plage->Tient(position, n)) return plage->octets.get() + (position - plage->debut);
  }
  if (AuDelaDeLaFin(fin)) return nullptr;
  if (fin <= kPremiereLectureMax) FFinProcheVoulue = std::max(FFinProcheVoulue, fin);
  // a walk that runs on just past the bytes read keeps them whole, so that its next small
  // reads find them; the head then grows, seen in place by the readers
  for (Plage* plage : {&FTete, &FFenetre}) {
    if (plage->Prolongeable(position, fin)) {
      return Prolonger(*plage, fin) ? plage->octets.get() + (position - plage->debut) : nullptr;
    }
  }
  return ChargerFenetre(position, n) ? FFenetre.octets.get() + (position - FFenetre.debut) : nullptr;
}

bool SourceFichier::Prolonger(Plage& plage, std::uint64_t fin) {
  std::uint64_t jusqua = std::min(std::max(FinDePage(fin), plage.Fin() + kTailleFenetre), plage.debut + kTailleTete);
  if (FTailleConnue) jusqua = std::min(jusqua, FTaille);
  if (jusqua <= plage.Fin()) return false;
  const std::int64_t lus = LireBloc(plage.Fin(), jusqua, plage.octets.get() + plage.taille);
  if (lus < 0) return false;
  plage.taille += static_cast<std::size_t>(lus);
  if (&plage == &FTete) MettreEnMemoire(FTete.octets.get(), FTete.taille);
  return fin <= plage.Fin();
}

bool SourceFichier::ChargerFenetre(std::uint64_t position, std::size_t n) {
  std::uint64_t debut = ArrondiPage(position);
  std::uint64_t fin = std::max(FinDePage(position + n), debut + kTailleFenetre);
  // a read of nearly a window's greatest size is taken from its own first byte
  if (fin - debut > kTailleTete) {
    debut = position;
    fin = position + n;
  }
  if (FTailleConnue) fin = std::min(fin, FTaille);
  if (!FFenetre.octets) FFenetre.octets = FContexte.PrendreTete();
  FFenetre.debut = debut;
  FFenetre.taille = 0;
  const std::int64_t lus = fin > debut ? LireBloc(debut, fin, FFenetre.octets.get()) : 0;
  if (lus < 0) return false;
  FFenetre.taille = static_cast<std::size_t>(lus);
  return FFenetre.Tient(position, n);
}
