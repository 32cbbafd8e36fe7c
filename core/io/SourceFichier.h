#pragma once
// The file source of the reading engine: a file opened read-only, served to the readers as
// SourceOctets.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "io/Fichier.h"
#include "io/ReglagesLecture.h"
#include "metadata/SourceOctets.h"

class TContexteLecture;

// A file opened read-only, closed by the destructor; only a regular file is read, any other
// kind closed as soon as it is seen open, with kErreurPasFichierOrdinaire. Its first bytes are
// read at opening into a head kept in memory, which grows on when a read runs on past its
// end: the small reads of a metadata walk then cost no system call. A read farther on (past a
// thumbnail, to the next segment or directory) brings in a window of a few pages around it
// instead, so that the bytes skipped are never read nor copied; a read larger than a window
// goes to the file. The size is asked of the system only when a reader needs more than the
// bytes read show: a short read already gives it, and most walks stay inside what was read.
//
// The file is opened within the folder that the context holds, or taken from its batch, and
// the context learns from its walk how far the next file's first read goes.
class SourceFichier final : public SourceOctetsFichier {
public:
  static constexpr std::size_t kTailleTete = ::kTailleTete;
  static constexpr std::size_t kPremiereLectureMemoire = ::kPremiereLectureMemoire;
  static constexpr std::size_t kPremiereLectureStockage = ::kPremiereLectureStockage;
  static constexpr std::size_t kPremiereLectureMax = ::kPremiereLectureMax;
  static constexpr std::size_t kTailleFenetre = ::kTailleFenetre;
  static constexpr std::size_t kTaillePage = ::kTaillePage;

  // contexte: the reading thread's, which outlives the source.
  SourceFichier(const std::string& chemin, TContexteLecture& contexte);
  // Alone, outside any reading: read as the first file of a thread.
  explicit SourceFichier(const std::string& chemin);
  ~SourceFichier() override;
  SourceFichier(const SourceFichier&) = delete;
  SourceFichier& operator=(const SourceFichier&) = delete;

  bool Ouvert() const override { return FFd >= 0; }
  // A read past the end of a file that is there is not a failure, nor a shortage of
  // descriptors that ended while the opening waited.
  int Erreur() const override { return FErreur; }
  bool LireA(std::uint64_t position, std::size_t n, std::uint8_t* dest) override;
  std::uint64_t Taille() const override;
  // Near the bytes read, answered by reading there rather than by asking the size.
  bool Contient(std::uint64_t fin) override;

private:
  // Bytes of the file held in memory: taille of them from debut, in a buffer of kTailleTete.
  struct Plage {
    std::unique_ptr<std::uint8_t[]> octets;
    std::uint64_t debut = 0;
    std::size_t taille = 0;

    std::uint64_t Fin() const { return debut + taille; }
    bool Tient(std::uint64_t position, std::size_t n) const {
      return position >= debut && position - debut <= taille && n <= taille - (position - debut);
    }
    // Whether a read of [position, fin) may extend the range instead of replacing it.
    bool Prolongeable(std::uint64_t position, std::uint64_t fin) const {
      return octets && position >= debut && position <= Fin() + kTailleFenetre && fin - debut <= kTailleTete;
    }
  };

  void Ouvrir(const std::string& chemin);
  // The descriptor of the file at chemin, opened within the folder held, waiting through a
  // shortage of descriptors; -1 and errno on a failure.
  int OuvrirFichierSeul(const std::string& chemin);
  int OuvrirUneFois(const std::string& chemin);
  void Fermer();
  // The opening's read of the head: the number of bytes read, or -1 on a failure. dejaLu:
  // what a batch's read from the page cache gave, if it made one.
  std::int64_t LireTete(std::int64_t dejaLu);
  // How much a first read from the storage takes, the kernel told not to read ahead.
  std::size_t PreparerLectureStockage() const;
  // The first n bytes into the head, the time taken telling whether they came from storage.
  std::int64_t LireTeteChronometree(std::size_t n);
  // The n bytes at position, n > 0, in memory, read into the head or the window when they
  // are not there yet; null when they lie past the file's end, or when n exceeds a window.
  const std::uint8_t* Amener(std::uint64_t position, std::size_t n);
  // Reads the range on to fin at least, by a window's worth at least; false at the file's
  // end or on an error.
  bool Prolonger(Plage& plage, std::uint64_t fin);
  bool ChargerFenetre(std::uint64_t position, std::size_t n);
  // Reads [debut, fin) of the file into dest; the number read, or -1 on an error. A short
  // read tells the file's size.
  std::int64_t LireBloc(std::uint64_t debut, std::uint64_t fin, std::uint8_t* dest);
  bool AuDelaDeLaFin(std::uint64_t fin) const { return FTailleConnue && fin > FTaille; }

  void Echec(int erreur) {
    if (FErreur == 0) FErreur = erreur;
  }

  std::unique_ptr<TContexteLecture> FContextePropre;  // alone, outside any reading
  TContexteLecture& FContexte;
  int FFd = -1;
  int FErreur = 0;
  mutable std::uint64_t FTaille = 0;
  mutable bool FTailleConnue = false;
  // The end of the farthest bytes within kPremiereLectureMax that the walk needed past the
  // opening's read, 0 when none.
  std::uint64_t FFinProcheVoulue = 0;
  Plage FTete;     // from the file's first byte; what readers see in place
  Plage FFenetre;  // farther on, its buffer taken at the first window
};

// The files beside an image, opened as the image was: within the context's folder held.
class TVoisinsDuContexte final : public TFichiersVoisins {
public:
  explicit TVoisinsDuContexte(TContexteLecture& contexte) : FContexte(contexte) {}
  bool EstFichierRegulier(const std::string& chemin) override { return ::EstFichierRegulier(chemin); }
  std::unique_ptr<SourceOctetsFichier> Ouvrir(const std::string& chemin) override {
    return std::make_unique<SourceFichier>(chemin, FContexte);
  }

private:
  TContexteLecture& FContexte;
};
