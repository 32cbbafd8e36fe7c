#pragma once
// The state of the reading engine on one reading thread, in one object that the engine gives
// each of its parts: the heads reused from file to file, what the last files told of where
// their bytes come from and how far their walks went, the file systems seen, and what serves
// the openings (the folder held, the batch prepared). A thread that reads makes one; two
// threads never share one.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "io/ReglagesLecture.h"
#include "io/SystemesPseudo.h"

class TOuvertureParDossier;
class TLotDeTetes;

class TContexteLecture {
public:
  TContexteLecture() = default;
  TContexteLecture(const TContexteLecture&) = delete;
  TContexteLecture& operator=(const TContexteLecture&) = delete;

  // What serves the openings of this thread, none while null: the folder held, within which
  // the files are opened; the batch prepared last, from which they are taken. Their owner
  // keeps them alive while they serve.
  TOuvertureParDossier* ParDossier() const { return FParDossier; }
  TLotDeTetes* Lot() const { return FLot; }
  void Servir(TOuvertureParDossier* parDossier, TLotDeTetes* lot) {
    FParDossier = parDossier;
    FLot = lot;
  }

  // A buffer of kTailleTete bytes for a head, and back: a report opens thousands of files, and
  // a new buffer for each costs an allocation and fresh pages.
  std::unique_ptr<std::uint8_t[]> PrendreTete();
  void RendreTete(std::unique_ptr<std::uint8_t[]> tete);

  // What the next file's first read from memory takes.
  std::size_t PremiereLecture() const { return FPremiereLecture; }
  // A file's walk is over: it needed bytes up to finProcheVoulue past its first read, within
  // kPremiereLectureMax (0: none).
  void Apprendre(std::uint64_t finProcheVoulue);

  // Whether the file being opened is read as from the storage, without asking the page cache
  // first; counts it.
  bool DepuisLeStockage();
  // A first read from the storage that took duree: a slow one makes the next files read as
  // from the storage.
  void NoterPremiereLecture(std::chrono::steady_clock::duration duree);
  // Whether they are now.
  bool LecturesDuStockage() const { return FFichiersDepuisStockage > 0; }

  TSystemesPseudo& SystemesPseudo() { return FSystemesPseudo; }

  // The context that the engine gave the reading going on on this thread, if any: the readers'
  // function, shared with the window and the tests, takes a path and a record alone.
  static TContexteLecture* DuFil();

  // Gives the context to the reading that it lives around, on its thread.
  class TSurCeFil {
  public:
    explicit TSurCeFil(TContexteLecture& contexte);
    ~TSurCeFil();
    TSurCeFil(const TSurCeFil&) = delete;
    TSurCeFil& operator=(const TSurCeFil&) = delete;

  private:
    TContexteLecture* FAvant;
  };

private:
  TOuvertureParDossier* FParDossier = nullptr;
  TLotDeTetes* FLot = nullptr;
  std::vector<std::unique_ptr<std::uint8_t[]>> FTetesLibres;
  std::size_t FPremiereLecture = kPremiereLectureMemoire;
  int FFichiersSansBesoin = 0;
  int FFichiersDepuisStockage = 0;
  TSystemesPseudo FSystemesPseudo;
};
