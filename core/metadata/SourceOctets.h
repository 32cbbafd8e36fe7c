#pragma once
// Where the readers take their bytes from: a read-only file in the program, a byte buffer
// in tests and fuzzing. The readers never see a file handle.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class SourceOctets {
public:
  virtual ~SourceOctets() = default;
  // Copies n bytes from position into dest. Returns false, leaving dest untouched, when
  // the range does not lie wholly inside the source.
  virtual bool LireA(std::uint64_t position, std::size_t n, std::uint8_t* dest) = 0;
  virtual std::uint64_t Taille() const = 0;
  // Whether the source holds at least fin bytes.
  virtual bool Contient(std::uint64_t fin) { return fin <= Taille(); }

  // The bytes from position 0 that are already in memory: a reader takes what lies inside
  // them in place, without a call. Never longer than Taille().
  std::span<const std::uint8_t> EnMemoire() const { return {FMemoire, FTailleMemoire}; }

protected:
  void MettreEnMemoire(const std::uint8_t* memoire, std::size_t taille) {
    FMemoire = memoire;
    FTailleMemoire = taille;
  }

private:
  const std::uint8_t* FMemoire = nullptr;
  std::size_t FTailleMemoire = 0;
};

// A source over bytes that the caller keeps alive.
class SourceMemoire final : public SourceOctets {
public:
  explicit SourceMemoire(std::span<const std::uint8_t> octets) : FOctets(octets) {
    MettreEnMemoire(octets.data(), octets.size());
  }
  bool LireA(std::uint64_t position, std::size_t n, std::uint8_t* dest) override;
  std::uint64_t Taille() const override { return FOctets.size(); }

private:
  std::span<const std::uint8_t> FOctets;
};

// SourceFichier's failure for a path that is no regular file (a fifo, a device, a socket, a
// kernel object of /proc or /sys): such a file is never read, and has no errno of its own.
inline constexpr int kErreurPasFichierOrdinaire = -1;

// A file opened read-only, closed by the destructor; only a regular file is read, any other
// kind closed as soon as it is seen open, with kErreurPasFichierOrdinaire. Its first bytes are
// read at opening into a head kept in memory, which grows on when a read runs on past its
// end: the small reads of a metadata walk then cost no system call. A read farther on (past a
// thumbnail, to the next segment or directory) brings in a window of a few pages around it
// instead, so that the bytes skipped are never read nor copied; a read larger than a window
// goes to the file. The size is asked of the system only when a reader needs more than the
// bytes read show: a short read already gives it, and most walks stay inside what was read.
class SourceFichier final : public SourceOctets {
public:
  // The head's and a window's greatest size.
  static constexpr std::size_t kTailleTete = 64 * 1024;
  // What the opening reads at least. The directories of a camera's file lie in its first
  // 8 KiB: from memory, where each byte copied counts, no more is read. From the storage,
  // where each request counts, 16 KiB, where the metadata of most files end.
  static constexpr std::size_t kPremiereLectureMemoire = 8 * 1024;
  static constexpr std::size_t kPremiereLectureStockage = 16 * 1024;
  // What the opening reads at most: as far as the last file read on the same thread needed,
  // when that lay this near.
  static constexpr std::size_t kPremiereLectureMax = 32 * 1024;
  // What a window holds at least, from the page of its first byte.
  static constexpr std::size_t kTailleFenetre = 4 * 1024;
  static constexpr std::size_t kTaillePage = 4 * 1024;

  explicit SourceFichier(const std::string& chemin);
  ~SourceFichier() override;
  SourceFichier(const SourceFichier&) = delete;
  SourceFichier& operator=(const SourceFichier&) = delete;

  // The flags of the openings.
  static int DrapeauxOuverture();
  // 0 when the file open at fd is one to read, or why not: EISDIR, kErreurPasFichierOrdinaire,
  // or the errno of a failure to tell.
  static int RaisonDeNePasLire(int fd);
  // The same from the file's mode and device, already known.
  static int RaisonDeNePasLire(int fd, unsigned mode, std::uint64_t peripherique);
  // What the next file's first read from memory takes on this thread.
  static std::size_t PremiereLecture();
  // A buffer of kTailleTete bytes for a head, and back: they are reused from file to file on
  // a thread.
  static std::unique_ptr<std::uint8_t[]> PrendreTete();
  static void RendreTete(std::unique_ptr<std::uint8_t[]> tete);
  // A first read from the storage that took duree on this thread: a slow one makes the next
  // files read as from the storage. Whether they are now.
  static void NoterPremiereLecture(std::chrono::steady_clock::duration duree);
  static bool LecturesDuStockage();

  // False when the path could not be opened or its first bytes read (a folder, a fifo).
  bool Ouvert() const { return FFd >= 0; }
  // Why the file could not be opened or read (an errno value, or kErreurPasFichierOrdinaire),
  // the first such failure; 0 while none. A read past the end of a file that is there is not
  // a failure, nor a shortage of descriptors that ended while the opening waited.
  int Erreur() const { return FErreur; }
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

  void Fermer();
  // The opening's read of the head: the number of bytes read, or -1 on a failure. dejaLu:
  // what a batch's read from the page cache gave, if it made one.
  std::int64_t LireTete(std::int64_t dejaLu);
  // How much a first read from the storage takes, the kernel told not to read ahead.
  std::size_t PreparerLectureStockage() const;
  // The first n bytes into the head, the time taken telling whether they came from storage.
  std::int64_t LireTeteChronometree(std::size_t n);
  // The next file's first read on this thread, from how far this file's walk went.
  void Apprendre() const;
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

// While one lives on a thread, the files that SourceFichier opens on that thread are opened
// by their name within their folder, which stays open from one file to the next: the files
// of a report come folder by folder, and the kernel then looks up one name a file instead of
// every folder of the path, the same ones on every reading thread. One lives for one batch of
// reads (a report), so that a folder replaced since an earlier batch is never read through
// the old one. They nest; the innermost serves.
class TOuvertureParDossier {
public:
  TOuvertureParDossier();
  ~TOuvertureParDossier();
  TOuvertureParDossier(const TOuvertureParDossier&) = delete;
  TOuvertureParDossier& operator=(const TOuvertureParDossier&) = delete;

  // The file at chemin opened with the given flags, as open() would: the same file, the same
  // errno on a failure.
  int Ouvrir(const std::string& chemin, int drapeaux);
  // What Ouvrir opens chemin within: the descriptor of its folder, held from now on, and the
  // position of its name in chemin; or -1 and 0, for the whole path. Any folder held before
  // is closed, so what was to be opened within it must have been.
  int Dossier(const std::string& chemin, std::size_t& nom);
  // Whether chemin would be opened within the folder held now.
  bool DansLeDossierTenu(const std::string& chemin) const;
  // The one living on this thread, if any.
  static TOuvertureParDossier* Courante();

private:
  void Fermer();

  TOuvertureParDossier* FPrecedente;
  std::string FDossier;  // ending with "/"; its descriptor FFd, -1 when it could not be opened
  int FFd = -1;
};

// True for an existing regular file (a folder of that name is not one).
bool EstFichierRegulier(const std::string& chemin);
