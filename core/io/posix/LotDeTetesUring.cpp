#include "io/LotDeTetes.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <utility>

#include <fcntl.h>
#include <liburing.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "io/ContexteLecture.h"
#include "io/Descripteurs.h"
#include "io/OuvertureParDossier.h"
#include "io/posix/FichierPosix.h"

#if defined(__SANITIZE_THREAD__)
#define KOLVO_SOUS_TSAN
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KOLVO_SOUS_TSAN
#endif
#endif

// The ring of one thread: the requests of a batch go in, their answers come out.
struct TLotDeTetes::Anneau {
  // the closings (those asked and those of the files left untaken) and the openings of a
  // batch go in at once; its reads after them
  static constexpr unsigned kEntrees = 4 * TLotDeTetes::kTailleMax;
  // a closing's request carries its descriptor, to be closed otherwise if the ring fails it
  static constexpr std::uint64_t kFermeture = std::uint64_t{1} << 63;
  // an advice's answer tells nothing: its read's does
  static constexpr std::uint64_t kConseil = std::uint64_t{1} << 62;

  io_uring anneau{};
  unsigned enVol = 0;  // requests submitted whose answers were not taken

  static std::unique_ptr<Anneau> Creer() {
#ifdef KOLVO_SOUS_TSAN
    // ThreadSanitizer does not see the descriptors that a ring opens and closes, and takes
    // the reuse of their numbers by other threads for races
    return nullptr;
#endif
    auto a = std::make_unique<Anneau>();
    // one thread submits and reaps: the kernel may then spare itself some work
    unsigned drapeaux = 0;
#ifdef IORING_SETUP_SINGLE_ISSUER
    drapeaux |= IORING_SETUP_SINGLE_ISSUER;
#endif
#ifdef IORING_SETUP_COOP_TASKRUN
    drapeaux |= IORING_SETUP_COOP_TASKRUN;
#endif
    // an older kernel refuses the flags; a system or a sandbox may refuse rings at all
    if (io_uring_queue_init(kEntrees, &a->anneau, drapeaux) != 0 && io_uring_queue_init(kEntrees, &a->anneau, 0) != 0) {
      return nullptr;
    }
    a->pret = true;
    // a kernel that knows rings but not these requests would fail each of them
    io_uring_probe* sonde = io_uring_get_probe_ring(&a->anneau);
    const bool connues = sonde != nullptr && io_uring_opcode_supported(sonde, IORING_OP_OPENAT) &&
                         io_uring_opcode_supported(sonde, IORING_OP_READ) &&
                         io_uring_opcode_supported(sonde, IORING_OP_CLOSE);
    a->conseils = sonde != nullptr && io_uring_opcode_supported(sonde, IORING_OP_FADVISE);
    a->etats = sonde != nullptr && io_uring_opcode_supported(sonde, IORING_OP_STATX);
    if (sonde != nullptr) io_uring_free_probe(sonde);
    return connues ? std::move(a) : nullptr;
  }

  ~Anneau() {
    if (pret) io_uring_queue_exit(&anneau);
  }

  // A request, null if the ring is full, which the batches' sizes never make it.
  io_uring_sqe* Requete(std::uint64_t donnee) {
    io_uring_sqe* sqe = io_uring_get_sqe(&anneau);
    if (sqe != nullptr) io_uring_sqe_set_data64(sqe, donnee);
    return sqe;
  }

  // Submits what was asked and hands each answer to recevoir(donnee, resultat), until none is
  // left in flight. False when the ring failed.
  template <typename Recevoir>
  bool Attendre(Recevoir&& recevoir) {
    const int soumises = io_uring_submit(&anneau);
    if (soumises < 0) return false;
    enVol += static_cast<unsigned>(soumises);
    while (enVol > 0) {
      io_uring_cqe* cqe = nullptr;
      const int r = io_uring_wait_cqe(&anneau, &cqe);
      if (r == -EINTR) continue;
      if (r < 0) return false;
      unsigned vues = 0;
      unsigned tete = 0;
      io_uring_for_each_cqe(&anneau, tete, cqe) {
        const std::uint64_t donnee = io_uring_cqe_get_data64(cqe);
        if ((donnee & (kFermeture | kConseil)) == 0) {
          recevoir(donnee, cqe->res);
        } else if ((donnee & kFermeture) != 0) {
          if (cqe->res < 0 && cqe->res != -EBADF) {
            FermerDescripteur(static_cast<int>(donnee & ~kFermeture));
          } else {
            SignalerDescripteurRendu();
          }
        }
        ++vues;
      }
      io_uring_cq_advance(&anneau, vues);
      enVol -= std::min(vues, enVol);
    }
    return true;
  }

  bool pret = false;
  bool conseils = false;               // whether the kernel takes advice on reading through the ring
  bool etats = false;                  // whether it tells a file's kind through the ring
  std::vector<struct statx> etatsLot;  // the kinds of a batch's files, as the ring tells them
};

TLotDeTetes::TLotDeTetes(TContexteLecture& contexte) : FContexte(contexte), FAnneau(Anneau::Creer()) {}

TLotDeTetes::~TLotDeTetes() { Liberer(); }

// The closings put off go first, the openings of the batch after them, then each file is
// looked at and only the regular ones are read: from the page cache, then what it did not
// hold from the storage. A step is skipped once the ring has failed.
void TLotDeTetes::Preparer(std::span<const std::string> chemins, std::size_t n) {
  LaisserLot();
  if (FAnneau == nullptr) return;
  chemins = chemins.first(std::min(chemins.size(), kTailleMax));
  n = std::min(n, kTailleTete);
  FTailleLot = chemins.size();

  DemanderFermetures();
  const bool enPanne = !Ouvrir(chemins) || !EcarterNonOrdinaires() || !LireDuCache(n) || !LireDuStockage(n);
  if (enPanne) Abandonner();
}

void TLotDeTetes::DemanderFermetures() {
  for (const int fd : FAFermer) {
    io_uring_sqe* sqe = FAnneau->Requete(Anneau::kFermeture | static_cast<std::uint64_t>(fd));
    if (sqe != nullptr) {
      io_uring_prep_close(sqe, fd);
    } else {
      FermerDescripteur(fd);
    }
  }
  FAFermer.clear();
}

// The openings, within the folder held as a single opening would be. The files of a batch
// lie in one folder, but for a batch that runs on into the next one: the openings in the
// first are done before the next is taken, which closes the first.
bool TLotDeTetes::Ouvrir(std::span<const std::string> chemins) {
  const auto ouverture = [this](std::uint64_t i, int resultat) {
    if (resultat >= 0) {
      FTetes[i].fd = resultat;
    } else {
      FTetes[i].erreur = -resultat;
    }
  };
  TOuvertureParDossier* parDossier = FContexte.ParDossier();
  FTetes.resize(chemins.size());
  FChemins.assign(chemins.begin(), chemins.end());
  for (std::size_t i = 0; i < chemins.size(); ++i) {
    const std::string& chemin = FChemins[i];
    if (parDossier != nullptr && !parDossier->DansLeDossierTenu(chemin) && !FAnneau->Attendre(ouverture)) return false;
    std::size_t nom = 0;
    const int dossier = parDossier != nullptr ? parDossier->Dossier(chemin, nom) : -1;
    io_uring_sqe* sqe = FAnneau->Requete(i);
    if (sqe == nullptr) break;
    io_uring_prep_openat(sqe, dossier >= 0 ? dossier : AT_FDCWD, chemin.c_str() + nom, DrapeauxOuverture(), 0);
  }
  return FAnneau->Attendre(ouverture);
}

// Only regular files are read: the others are closed before any read. Each file is looked
// at once open, through the ring: a call a file would cost about as much as its reading.
bool TLotDeTetes::EcarterNonOrdinaires() {
  std::vector<struct statx>& etats = FAnneau->etatsLot;
  etats.resize(FTetes.size());
  std::vector<int> reponses(FTetes.size(), -EINVAL);
  const auto etat = [&reponses](std::uint64_t i, int resultat) { reponses[i] = resultat; };
  for (std::size_t i = 0; i < FTetes.size() && FAnneau->etats; ++i) {
    if (FTetes[i].fd < 0) continue;
    io_uring_sqe* sqe = FAnneau->Requete(i);
    if (sqe == nullptr) break;
    io_uring_prep_statx(sqe, FTetes[i].fd, "", AT_EMPTY_PATH, STATX_TYPE, &etats[i]);
  }
  if (!FAnneau->Attendre(etat)) return false;
  TSystemesPseudo& pseudo = FContexte.SystemesPseudo();
  for (std::size_t i = 0; i < FTetes.size(); ++i) {
    TTetePreparee& tete = FTetes[i];
    if (tete.fd < 0) continue;
    // a kernel that does not look at a descriptor through the ring: a call
    const std::uint64_t peripherique = makedev(etats[i].stx_dev_major, etats[i].stx_dev_minor);
    tete.erreur = reponses[i] == 0 ? RaisonDeNePasLire(tete.fd, GenreDuMode(etats[i].stx_mode), peripherique, pseudo)
                                   : RaisonDeNePasLire(tete.fd, pseudo);
    if (tete.erreur != 0) FermerDescripteur(std::exchange(tete.fd, -1));
  }
  return true;
}

// The reads, of the page cache alone: from memory, a read is done when it is asked.
bool TLotDeTetes::LireDuCache(std::size_t n) {
  for (TTetePreparee& tete : FTetes) {
    if (tete.fd < 0) continue;
    tete.octets = FContexte.PrendreTete();
    io_uring_sqe* sqe = FAnneau->Requete(static_cast<std::uint64_t>(&tete - FTetes.data()));
    if (sqe == nullptr) break;
    io_uring_prep_read(sqe, tete.fd, tete.octets.get(), static_cast<unsigned>(n), 0);
    sqe->rw_flags = RWF_NOWAIT;
  }
  return FAnneau->Attendre([this](std::uint64_t i, int resultat) { FTetes[i].resultat = resultat; });
}

// The heads that the cache did not hold, from the storage, all of them in flight at once:
// 16 KiB at least, the kernel told not to read ahead. The cache's answer may have started a
// read ahead already, which is why a thread whose files come from the storage makes no
// batches.
bool TLotDeTetes::LireDuStockage(std::size_t n) {
  const std::size_t nStockage = std::max(n, kPremiereLectureStockage);
  bool duStockage = false;
  for (std::size_t i = 0; i < FTetes.size(); ++i) {
    TTetePreparee& tete = FTetes[i];
    if (tete.fd < 0 || tete.resultat != -EAGAIN) continue;
    duStockage = true;
    if (FAnneau->conseils) {
      io_uring_sqe* conseil = FAnneau->Requete(Anneau::kConseil);
      if (conseil == nullptr) break;
      io_uring_prep_fadvise(conseil, tete.fd, 0, 0, POSIX_FADV_RANDOM);
      // the read follows the advice, whatever its answer
      io_uring_sqe_set_flags(conseil, IOSQE_IO_HARDLINK);
    }
    io_uring_sqe* sqe = FAnneau->Requete(i);
    if (sqe == nullptr) break;
    io_uring_prep_read(sqe, tete.fd, tete.octets.get(), static_cast<unsigned>(nStockage), 0);
  }
  if (!duStockage) return true;
  // slow, the files come from the storage: the next ones are read one by one
  const auto debut = std::chrono::steady_clock::now();
  const bool fait = FAnneau->Attendre([this](std::uint64_t i, int resultat) { FTetes[i].resultat = resultat; });
  FContexte.NoterPremiereLecture(std::chrono::steady_clock::now() - debut);
  return fait;
}

// Requests may be left in flight, to write into this batch's heads and open files whenever
// they end: the ring and the heads are left to them, and this batch's files and the next ones
// are opened one by one, as without a ring.
void TLotDeTetes::Abandonner() {
  [[maybe_unused]] Anneau* abandonne = FAnneau.release();
  for (TTetePreparee& tete : FTetes) [[maybe_unused]] std::uint8_t* laissee = tete.octets.release();
  FTetes.clear();
  FChemins.clear();
}
