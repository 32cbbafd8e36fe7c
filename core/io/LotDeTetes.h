#pragma once
// Opens a batch of files and reads their heads in a few system calls, where the system can
// (io_uring on Linux, posix/LotDeTetesUring.cpp): from memory, the calls themselves cost a reading thread about as much
// as opening and reading, and a batch makes three calls a file into a few a batch. Each
// opening is the one SourceFichier would make, with the same flags and the same failures.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "io/ReglagesLecture.h"

class TContexteLecture;

// A file of the batch as SourceFichier takes it.
struct TTetePreparee {
  static constexpr std::int64_t kNonLue = INT64_MIN;

  int fd = -1;
  // the errno of a failed opening, or why the file opened is not read (it is then closed)
  int erreur = 0;
  // whether the opening was made: fd, or its failure
  bool Ouverte() const { return fd >= 0 || erreur != 0; }
  std::unique_ptr<std::uint8_t[]> octets;
  // What the read from the page cache alone gave: the number of bytes (short of those asked
  // at the file's end, or where the cache held no more), minus the errno (EAGAIN: none of
  // them held), or kNonLue when it was not made.
  std::int64_t resultat = kNonLue;
};

// The batches of one reading thread: while its context serves it, the files that SourceFichier
// opens with that context are taken from the batch prepared last when they are in it, and their
// descriptors closed with the next batch. Where the system gives no batches (posix/
// LotDeTetesSeul.cpp), it is never Disponible and the files are opened one by one.
//
// A lot holds at most, besides its ring, the files of its batch and as many closings put off;
// and while it prepares the next batch of n files, those and n more: three times its largest
// batch. The callers size the batches from the descriptors the limit leaves.
class TLotDeTetes {
public:
  static constexpr std::size_t kTailleMax = kTailleLotMax;

  // contexte: the reading thread's, which gives the heads and the folder held, and outlives
  // the lot.
  explicit TLotDeTetes(TContexteLecture& contexte);
  ~TLotDeTetes();
  TLotDeTetes(const TLotDeTetes&) = delete;
  TLotDeTetes& operator=(const TLotDeTetes&) = delete;

  // Whether the system gives batches here; if not, the files are opened one by one.
  bool Disponible() const;
  // Opens the files, at most kTailleMax, and reads the first n bytes of each (n at most
  // kTailleTete) from the page cache; those it did not hold, from the storage,
  // all in flight at once. What the last batch left untaken is closed.
  void Preparer(std::span<const std::string> chemins, std::size_t n);
  // The file at chemin, when it is in the batch and not taken yet, and its opening did not
  // fail for want of descriptors (it is then opened alone); the files of the batch before it
  // that were not taken are not handed out any more.
  bool Prendre(const std::string& chemin, TTetePreparee& tete);
  // A file's descriptor, closed with the next batch, or at once past the batch's size.
  void Fermer(int fd);
  // Closes at once what the lot holds and no longer needs: the closings put off and the files
  // of the batch not taken, which are then opened alone. For a thread short of descriptors,
  // or about to sleep.
  void Liberer();

private:
  struct Anneau;

  // The files of the batch not taken are closed with the next one.
  void LaisserLot();

  // The steps of Preparer through the ring, each false when the ring failed.
  void DemanderFermetures();
  bool Ouvrir(std::span<const std::string> chemins);
  bool EcarterNonOrdinaires();
  bool LireDuCache(std::size_t n);
  bool LireDuStockage(std::size_t n);
  void Abandonner();

  TContexteLecture& FContexte;
  std::unique_ptr<Anneau> FAnneau;  // null when the system gives none, or once it failed
  std::vector<std::string> FChemins;
  std::vector<TTetePreparee> FTetes;
  std::size_t FPris = 0;      // the files of the batch handed out, in order
  std::vector<int> FAFermer;  // at most as many as the last batch's files
  std::size_t FTailleLot = 0;
};
