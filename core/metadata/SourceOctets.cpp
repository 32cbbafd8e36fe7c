#include "metadata/SourceOctets.h"

#include "metadata/Descripteurs.h"
#include "metadata/LotDeTetes.h"
#include "metadata/SystemesPseudo.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#include <fcntl.h>
#else
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>
#endif

namespace {

// Heads of the files closed on this thread, ready for the next files: a report opens
// thousands of files, and a new buffer for each costs an allocation and fresh pages. A batch
// of openings holds one for each of its files.
constexpr std::size_t kNbTetesGardees = TLotDeTetes::kTailleMax + 4;

std::vector<std::unique_ptr<std::uint8_t[]>>& TetesLibres() {
  thread_local std::vector<std::unique_ptr<std::uint8_t[]>> tetes;
  return tetes;
}

}  // namespace

std::unique_ptr<std::uint8_t[]> SourceFichier::PrendreTete() {
  std::vector<std::unique_ptr<std::uint8_t[]>>& tetes = TetesLibres();
  if (tetes.empty()) return std::make_unique_for_overwrite<std::uint8_t[]>(SourceFichier::kTailleTete);
  std::unique_ptr<std::uint8_t[]> tete = std::move(tetes.back());
  tetes.pop_back();
  return tete;
}

void SourceFichier::RendreTete(std::unique_ptr<std::uint8_t[]> tete) {
  std::vector<std::unique_ptr<std::uint8_t[]>>& tetes = TetesLibres();
  if (tete && tetes.size() < kNbTetesGardees) tetes.push_back(std::move(tete));
}

bool SourceMemoire::LireA(std::uint64_t position, std::size_t n, std::uint8_t* dest) {
  if (position > FOctets.size() || n > FOctets.size() - position) return false;
  if (n > 0) std::memcpy(dest, FOctets.data() + position, n);
  return true;
}

namespace {

#ifdef _WIN32
int Ouvrir(const std::string& chemin) { return ::_open(chemin.c_str(), SourceFichier::DrapeauxOuverture()); }
void FermerFd(int fd) { ::_close(fd); }
#else
int OuvrirUneFois(const std::string& chemin) {
  TOuvertureParDossier* parDossier = TOuvertureParDossier::Courante();
  const int drapeaux = SourceFichier::DrapeauxOuverture();
  return parDossier != nullptr ? parDossier->Ouvrir(chemin, drapeaux) : ::open(chemin.c_str(), drapeaux);
}
// A shortage of descriptors is never the file's failure: what this thread's batch holds and
// no longer needs is given back first (its closings put off, its files not taken yet, which
// are then opened one by one), then the opening waits for those of the other threads.
int Ouvrir(const std::string& chemin) {
  int fd = OuvrirUneFois(chemin);
  if (fd >= 0 || !EstPenurieDescripteurs(errno)) return fd;
  if (TLotDeTetes* lot = TLotDeTetes::Courant()) lot->Liberer();
  EssayerMalgrePenurie([&] { return (fd = OuvrirUneFois(chemin)) >= 0; });
  return fd;
}
void FermerFd(int fd) {
  if (TLotDeTetes* lot = TLotDeTetes::Courant()) {
    lot->Fermer(fd);
  } else {
    ::close(fd);
    SignalerDescripteurRendu();
  }
}
#endif

// Reads up to n bytes from position, stopping early only at the file's end. Returns the
// number read, or -1 on an error (a folder, a fifo, a failing disk).
std::int64_t LireJusquA(int fd, std::uint64_t position, std::size_t n, std::uint8_t* dest) {
  std::size_t lus = 0;
  while (lus < n) {
#ifdef _WIN32
    if (::_lseeki64(fd, static_cast<__int64>(position + lus), SEEK_SET) < 0) return -1;
    const int r = ::_read(fd, dest + lus, static_cast<unsigned>(std::min<std::size_t>(n - lus, 1u << 30)));
#else
    const ssize_t r = ::pread(fd, dest + lus, n - lus, static_cast<off_t>(position + lus));
#endif
    if (r < 0) return -1;
    if (r == 0) break;
    lus += static_cast<std::size_t>(r);
  }
  return static_cast<std::int64_t>(lus);
}

}  // namespace

namespace {

// Whether the files opened on this thread come from the storage or from memory: from memory,
// each byte copied counts; from the storage, each request does. The page cache tells which
// files are surely in memory (a first read that may not wait); for the others, and while the
// files come from the storage, the time of the first reads does. A first read over
// kPremiereLectureLente makes the next kFichiersApresLenteur files read as from the storage,
// without asking the cache first: asked before the advice not to read ahead, the kernel reads
// six times the bytes wanted from a file not in memory.
constexpr std::chrono::microseconds kPremiereLectureLente{100};
constexpr int kFichiersApresLenteur = 256;
thread_local int tFichiersDepuisStockage = 0;

// For the file being opened; counts it.
bool DepuisLeStockage() {
  if (tFichiersDepuisStockage == 0) return false;
  --tFichiersDepuisStockage;
  return true;
}

}  // namespace

void SourceFichier::NoterPremiereLecture(std::chrono::steady_clock::duration duree) {
  if (duree >= kPremiereLectureLente) tFichiersDepuisStockage = kFichiersApresLenteur;
}

bool SourceFichier::LecturesDuStockage() { return tFichiersDepuisStockage > 0; }

namespace {

// The first n bytes of the file, taken from the page cache alone: how many it held (all of
// them, or as far as the file's end, or the first part of them), kPasEnMemoire when it held
// none, kSansReponse when the system cannot tell (an older kernel, a file system or a file
// kind that does not say, or a failure, which the usual read then gives).
constexpr std::int64_t kPasEnMemoire = -2;
constexpr std::int64_t kSansReponse = -3;

std::int64_t LireSansAttendre([[maybe_unused]] int fd, [[maybe_unused]] std::size_t n,
                              [[maybe_unused]] std::uint8_t* dest) {
#if defined(__linux__) && defined(RWF_NOWAIT)
  iovec morceau{dest, n};
  const ssize_t lus = ::preadv2(fd, &morceau, 1, 0, RWF_NOWAIT);
  if (lus >= 0) return lus;
  if (errno == EAGAIN) return kPasEnMemoire;
#endif
  return kSansReponse;
}

// What the opening reads from memory on this thread: the files of a folder come from one
// camera and share their layout, and when their walk goes on just past the first 8 KiB (past
// a thumbnail to the next segment, 12 to 30 KiB into most camera files), reading that far at
// once spares each file a second request, which costs more than the bytes between. A walk
// that goes farther (a raw's directories, a preview) takes a window there instead. A file
// whose walk stays within its first read does not tell how little it needed: after
// kFichiersAvantReduction of them in a row, the read is a page shorter, until a walk asks
// for more again.
thread_local std::size_t tPremiereLecture = SourceFichier::kPremiereLectureMemoire;
thread_local int tFichiersSansBesoin = 0;
constexpr int kFichiersAvantReduction = 16;

// The readers take the head and a few places beyond, never the whole file. Left to itself,
// the kernel reads 64 KiB for the first read of a file, and far ahead once a second one
// follows: from the storage, a camera file would cost four times the bytes that are used.
// From memory the advice would only cost a system call a file.
void ConseillerLectureAuHasard([[maybe_unused]] int fd) {
#ifdef POSIX_FADV_RANDOM
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
#endif
}

std::uint64_t ArrondiPage(std::uint64_t position) {
  return position / SourceFichier::kTaillePage * SourceFichier::kTaillePage;
}

// Up to the page boundary at or after fin, where a read costs no more.
std::uint64_t FinDePage(std::uint64_t fin) {
  return fin > UINT64_MAX - SourceFichier::kTaillePage ? fin : ArrondiPage(fin + SourceFichier::kTaillePage - 1);
}

}  // namespace

int SourceFichier::DrapeauxOuverture() {
#ifdef _WIN32
  return _O_RDONLY | _O_BINARY;
#else
  // Without O_NONBLOCK, opening a fifo would wait for a writer; without O_NOCTTY, opening a
  // terminal could make it the process's. Neither changes anything for the regular files that
  // are read, and the others are closed once seen open.
  return O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
#endif
}

std::size_t SourceFichier::PremiereLecture() { return tPremiereLecture; }

// A folder says EISDIR, as a read would; a fifo or a device may block, have no end, or act on
// being read; a kernel object changes from read to read.
int SourceFichier::RaisonDeNePasLire([[maybe_unused]] int fd) {
#ifdef _WIN32
  struct _stat64 etat {};
  if (::_fstat64(fd, &etat) != 0) return errno;
  return (etat.st_mode & _S_IFMT) == _S_IFREG ? 0 : kErreurPasFichierOrdinaire;
#else
  struct stat etat {};
  if (::fstat(fd, &etat) != 0) return errno;
  return RaisonDeNePasLire(fd, etat.st_mode, static_cast<std::uint64_t>(etat.st_dev));
#endif
}

int SourceFichier::RaisonDeNePasLire([[maybe_unused]] int fd, [[maybe_unused]] unsigned mode,
                                     [[maybe_unused]] std::uint64_t peripherique) {
#ifdef _WIN32
  return 0;
#else
  if (S_ISDIR(mode)) return EISDIR;
  if (!S_ISREG(mode) || SurSystemePseudo(fd, peripherique)) return kErreurPasFichierOrdinaire;
  return 0;
#endif
}

SourceFichier::SourceFichier(const std::string& chemin) {
  TTetePreparee preparee;
  TLotDeTetes* lot = TLotDeTetes::Courant();
  // a batch's file was looked at once open, before its first read
  if (lot != nullptr && lot->Prendre(chemin, preparee)) {
    FFd = preparee.fd;
    FTete.octets = std::move(preparee.octets);
  } else {
    FFd = Ouvrir(chemin);
    preparee.erreur = errno;
    if (FFd >= 0) preparee.erreur = RaisonDeNePasLire(FFd);
  }
  if (FFd < 0 || preparee.erreur != 0) {
    Echec(preparee.erreur);
    Fermer();
    return;
  }
  if (!FTete.octets) FTete.octets = PrendreTete();
  // a path that cannot be read (a folder, a fifo) fails here
  const std::int64_t lus = LireTete(preparee.resultat);
  if (lus < 0) {
    Fermer();
    return;
  }
  FTete.taille = static_cast<std::size_t>(lus);
  MettreEnMemoire(FTete.octets.get(), FTete.taille);
}

std::int64_t SourceFichier::LireTeteChronometree(std::size_t n) {
  const auto debut = std::chrono::steady_clock::now();
  const std::int64_t lus = LireBloc(0, n, FTete.octets.get());
  NoterPremiereLecture(std::chrono::steady_clock::now() - debut);
  return lus;
}

std::int64_t SourceFichier::LireTete(std::int64_t dejaLu) {
  if (DepuisLeStockage()) return LireTeteChronometree(PreparerLectureStockage());
  const std::size_t n = tPremiereLecture;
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

std::size_t SourceFichier::PreparerLectureStockage() const {
  ConseillerLectureAuHasard(FFd);
  return std::max(kPremiereLectureStockage, tPremiereLecture);
}

SourceFichier::~SourceFichier() {
  Apprendre();
  RendreTete(std::move(FTete.octets));
  RendreTete(std::move(FFenetre.octets));
  Fermer();
}

void SourceFichier::Apprendre() const {
  if (FFinProcheVoulue > 0) {
    tPremiereLecture = std::max(static_cast<std::size_t>(FinDePage(FFinProcheVoulue)), kPremiereLectureMemoire);
    tFichiersSansBesoin = 0;
  } else if (tPremiereLecture > kPremiereLectureMemoire && ++tFichiersSansBesoin == kFichiersAvantReduction) {
    tPremiereLecture -= kTaillePage;
    tFichiersSansBesoin = 0;
  }
}

void SourceFichier::Fermer() {
  if (FFd >= 0) FermerFd(FFd);
  FFd = -1;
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
#ifdef _WIN32
  struct _stat64 etat {};
  if (::_fstat64(FFd, &etat) != 0 || (etat.st_mode & _S_IFMT) != _S_IFREG) return FTaille;
#else
  struct stat etat {};
  // only a regular file has a size to trust: a device would read without end
  if (::fstat(FFd, &etat) != 0 || !S_ISREG(etat.st_mode)) return FTaille;
#endif
  FTaille = std::max<std::uint64_t>(static_cast<std::uint64_t>(etat.st_size), lus);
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
  if (!FFenetre.octets) FFenetre.octets = PrendreTete();
  FFenetre.debut = debut;
  FFenetre.taille = 0;
  const std::int64_t lus = fin > debut ? LireBloc(debut, fin, FFenetre.octets.get()) : 0;
  if (lus < 0) return false;
  FFenetre.taille = static_cast<std::size_t>(lus);
  return FFenetre.Tient(position, n);
}

namespace {
thread_local TOuvertureParDossier* tOuvertureParDossier = nullptr;
}  // namespace

TOuvertureParDossier::TOuvertureParDossier() : FPrecedente(tOuvertureParDossier) { tOuvertureParDossier = this; }

TOuvertureParDossier::~TOuvertureParDossier() {
  Fermer();
  tOuvertureParDossier = FPrecedente;
}

TOuvertureParDossier* TOuvertureParDossier::Courante() { return tOuvertureParDossier; }

void TOuvertureParDossier::Fermer() {
#ifndef _WIN32
  if (FFd >= 0) {
    ::close(FFd);
    SignalerDescripteurRendu();
  }
#endif
  FFd = -1;
}

int TOuvertureParDossier::Ouvrir(const std::string& chemin, int drapeaux) {
#ifdef _WIN32
  return ::_open(chemin.c_str(), drapeaux);
#else
  std::size_t nom = 0;
  const int dossier = Dossier(chemin, nom);
  return dossier >= 0 ? ::openat(dossier, chemin.c_str() + nom, drapeaux) : ::open(chemin.c_str(), drapeaux);
#endif
}

namespace {
// The folder part of chemin, ending with "/"; empty for a path that names no file in a folder.
std::string_view PartieDossier(const std::string& chemin) {
  const std::size_t barre = chemin.rfind('/');
  if (barre == std::string::npos || barre + 1 == chemin.size()) return {};
  return std::string_view(chemin.data(), barre + 1);
}
}  // namespace

bool TOuvertureParDossier::DansLeDossierTenu(const std::string& chemin) const {
  const std::string_view dossier = PartieDossier(chemin);
  return !dossier.empty() && dossier == FDossier;
}

int TOuvertureParDossier::Dossier([[maybe_unused]] const std::string& chemin, std::size_t& nom) {
  nom = 0;
#ifdef _WIN32
  return -1;
#else
  const std::string_view dossier = PartieDossier(chemin);
  if (dossier.empty()) return -1;
  if (dossier != FDossier) {
    Fermer();
    FDossier.assign(dossier);
#ifdef O_PATH
    // only a handle to look names up in: no read right on the folder is needed
    FFd = ::open(FDossier.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
#else
    FFd = ::open(FDossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#endif
    // short of descriptors, the folder is held again at the next file
    if (FFd < 0 && EstPenurieDescripteurs(errno)) FDossier.clear();
  }
  // a folder that cannot be held is left to the whole path, which gives the failure its errno
  if (FFd < 0) return -1;
  nom = dossier.size();
  return FFd;
#endif
}

bool EstFichierRegulier(const std::string& chemin) {
  struct stat etat {};
  return ::stat(chemin.c_str(), &etat) == 0 && S_ISREG(etat.st_mode);
}
