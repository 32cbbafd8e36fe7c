#pragma once
// Reads the images of a report ahead, on worker threads, and hands the records out in list
// order, so that a report built with it is the same, byte for byte, as one read in turn.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "metadata/EnrImage.h"
#include "metadata/LecteurImage.h"

// How many worker threads read: nbFils from the start, up to nbFilsMax while the reads are
// seen waiting on the storage (a cold cache, a slow disk, a network share) rather than
// working: a thread that waits for its data costs nothing, and each one keeps one more
// request in flight. Once the reads come from memory again, nbFils read on.
struct TFilsLecture {
  int nbFils = 0;
  int nbFilsMax = 0;
  // Whether the reader opens the file at each path with SourceFichier: the first readers then
  // open and read the files by batches, while the reads come from memory.
  bool parLots = false;
};

// The paths a report reads, in its order: known whole from the start, or found by a walk
// while the report is read.
class TCheminsALire {
public:
  virtual ~TCheminsALire() = default;
  // Path k into chemin, waiting for it while it may still come; false past the end.
  virtual bool Chemin(std::size_t k, std::string& chemin) = 0;
  // Whether path k is there now, without waiting.
  virtual bool Present(std::size_t k) const = 0;
  // How many paths there may be at most: no more readers are started.
  virtual std::size_t NombreMax() const = 0;
};

class TLecturesAnticipees {
public:
  // chemins: the full paths that the builder will ask for, in its order. The builder's own
  // thread reads too rather than wait (until the readers wait on the storage), so one worker
  // reads on two threads, and none reads each record when it is asked for. At most fenetre
  // records wait read but not yet taken, which bounds the memory however far the readers run
  // ahead. Built on the builder's thread, whose reads it sets up: each reading thread, the
  // builder's among them, has its own TContexteLecture, which lire finds as the thread's.
  TLecturesAnticipees(std::vector<std::string> chemins, TFilsLecture fils, LecteurImage lire,
                      std::size_t fenetre = kFenetre);
  // The same over paths still coming, which outlive the readings. A reader waiting for a path
  // waits for it or for the end of the paths, even once the readings are stopped: the walk
  // that gives them must end.
  TLecturesAnticipees(TCheminsALire& chemins, TFilsLecture fils, LecteurImage lire, std::size_t fenetre = kFenetre);
  ~TLecturesAnticipees();
  TLecturesAnticipees(const TLecturesAnticipees&) = delete;
  TLecturesAnticipees& operator=(const TLecturesAnticipees&) = delete;

  // The record of the next path of the list, for a caller that asks for them all in order.
  // It is read where it lies, until the next call: no copy, and its texts stay with the
  // readers, whose next reading reuses them.
  const TEnrImage& Suivante();
  // The same, exchanged with the record given in, which the readers then reuse.
  void Suivante(TEnrImage& enr);

  static constexpr std::size_t kFenetre = 256;

  // How many readers may be added to the builder, and the size of their batches (0: none).
  struct TRepartition {
    int nbFilsMax = 0;
    std::size_t tailleLot = 0;
  };
  // The readers asked for (nbFilsMax besides the builder; parLots: whether they would read
  // by batches), fitted to the descriptors that the limit leaves them.
  static TRepartition Repartir(int nbFilsMax, bool parLots, std::size_t disponibles);

private:
  // What one reading thread reads with: its context, the folder it holds, its batches.
  struct MoyensFil;

  // chemins when given, else the paths of donnes, which the readings then own.
  TLecturesAnticipees(std::unique_ptr<TCheminsALire> donnes, TCheminsALire* chemins, TFilsLecture fils,
                      LecteurImage lire, std::size_t fenetre);

  // Record k waits in case k % size, written by the reader that took index k once the
  // builder has taken record k - size, and published by prete.
  struct alignas(64) Case {
    std::atomic<std::size_t> prete{0};  // k + 1 once record k is written in it
    TEnrImage enr;
    std::exception_ptr erreur;
  };

  // Starts readers up to nbFils in all; FMutex held.
  void Lancer(int nbFils);
  // ajoute: a reader started once the reads were seen waiting on the storage. parLots: one
  // that opens and reads its files by batches.
  void Travailler(bool ajoute, bool parLots);
  // Whether record k may be written: the builder has taken record k - size.
  bool APlace(std::size_t k) const { return k < FPrises.load(std::memory_order_acquire) + FTaille; }
  void AttendrePlace(std::size_t k, MoyensFil& moyens);
  void LireEtDeposer(std::size_t k, const std::string& chemin, MoyensFil& moyens);
  // Takes with record k the next ones that prendre(k) gives, a batch's worth when the thread
  // reads by batches, into chemins and indices, and has the batch opened and read. Returns
  // how many records it holds.
  template <typename PrendreSuivante>
  std::size_t PreparerLot(std::size_t k, MoyensFil& moyens, std::vector<std::string>& chemins,
                          std::vector<std::size_t>& indices, PrendreSuivante&& prendre);
  // The same on the builder's thread, and the records read.
  template <typename PrendreSuivante>
  void LireLot(std::size_t k, PrendreSuivante&& prendre);
  // The next record to read for a builder that would otherwise wait: false when none is
  // left or the window is full.
  bool PrendreAvance(std::size_t& k);
  void ReveillerTravailleurs();
  // The next record, held by the builder until Rendre: its case is not written meanwhile.
  TEnrImage& Tenir();
  // The record held, if any, handed back to the readers.
  void Rendre();
  // More readers, or those asleep woken, once the reads wait on the storage.
  void Agrandir();
  // An added reader whose reads no longer wait sleeps until the next Agrandir.
  void Suspendre(MoyensFil& moyens);

  const std::unique_ptr<TCheminsALire> FCheminsDonnes;  // the paths given whole, if they were
  TCheminsALire& FChemins;
  const LecteurImage FLire;
  const std::size_t FTaille;
  // Records taken between two wakings of the readers that wait for room: each waking costs
  // system calls, and readers woken for a few records each would sleep again at once.
  const std::size_t FLotPlace;
  const std::unique_ptr<Case[]> FCases;
  const TRepartition FRepartition;
  const int FNbFilsMax;  // 0: the builder reads each record itself
  const bool FParLots;
  bool FMesurer = false;  // whether the readers watch the storage, to start more of them

  // The hand-off, lock-free on the way: each reader takes the next index, writes its case
  // and publishes it; the builder takes the cases in order. The lock and the conditions only
  // serve a side that must sleep, and each side is woken only when it sleeps.
  std::atomic<std::size_t> FSuivante{0};  // the next index a reader takes
  std::atomic<std::size_t> FPrises{0};    // how many records the builder took and handed back
  bool FTenue = false;                    // the builder holds record FPrises, on its own thread
  std::atomic<bool> FConstructeurAttend{false};
  std::atomic<int> FTravailleursEnAttente{0};
  std::atomic<bool> FArret{false};
  std::atomic<bool> FAgrandi{false};  // the readers were seen waiting on the storage
  std::mutex FMutex;
  std::condition_variable FLue;      // the record the builder waits for is ready
  std::condition_variable FPlace;    // room in the window, or the readers must stop
  std::condition_variable FReprise;  // the added readers asleep are needed again
  std::uint64_t FReveils = 0;        // how many times they were
  bool FLance = false;               // the first readers are started: those after are added
  std::vector<std::thread> FFils;
  // what the builder's own thread reads with, the paths it reads and their indices, reused
  const std::unique_ptr<MoyensFil> FConstructeur;
  std::vector<std::string> FCheminsConstructeur = std::vector<std::string>(1);
  std::vector<std::size_t> FIndicesConstructeur = std::vector<std::size_t>(1);
};
