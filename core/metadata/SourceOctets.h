#pragma once
// Where the readers take their bytes from: a read-only file in the program, a byte buffer
// in tests and fuzzing. The readers never see a file handle.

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
  std::span<const std::uint8_t> EnMemoire() const { return {memoire_, tailleMemoire_}; }

protected:
  void MettreEnMemoire(const std::uint8_t* memoire, std::size_t taille) {
    memoire_ = memoire;
    tailleMemoire_ = taille;
  }

private:
  const std::uint8_t* memoire_ = nullptr;
  std::size_t tailleMemoire_ = 0;
};

// A source over bytes that the caller keeps alive.
class SourceMemoire final : public SourceOctets {
public:
  explicit SourceMemoire(std::span<const std::uint8_t> octets) : octets_(octets) {
    MettreEnMemoire(octets.data(), octets.size());
  }
  bool LireA(std::uint64_t position, std::size_t n, std::uint8_t* dest) override;
  std::uint64_t Taille() const override { return octets_.size(); }

private:
  std::span<const std::uint8_t> octets_;
};

// A file opened read-only, closed by the destructor. The first kTailleTete bytes are read
// into memory by blocks, the first block at opening and the next ones when a read reaches
// them, so that the small reads of a metadata walk cost no system call and a file whose
// metadata lie in its first block costs a single read; reads beyond go to the file.
// The size is asked of the system only when a reader needs more than the head shows: a
// short block already gives it, and most walks stay inside what was read.
class SourceFichier final : public SourceOctets {
public:
  static constexpr std::size_t kTailleTete = 64 * 1024;
  static constexpr std::size_t kTailleBloc = 16 * 1024;

  explicit SourceFichier(const std::string& chemin);
  ~SourceFichier() override;
  SourceFichier(const SourceFichier&) = delete;
  SourceFichier& operator=(const SourceFichier&) = delete;

  // False when the path could not be opened or its first bytes read (a folder, a fifo).
  bool Ouvert() const { return fd_ >= 0; }
  // Why the file could not be opened or read (an errno value), the first such failure; 0
  // while none. A read past the end of a file that is there is not a failure.
  int Erreur() const { return erreur_; }
  bool LireA(std::uint64_t position, std::size_t n, std::uint8_t* dest) override;
  std::uint64_t Taille() const override;
  // Inside the head, answered by reading it on rather than by asking the size.
  bool Contient(std::uint64_t fin) override;

private:
  void Fermer();
  // Reads the head on to the block that holds byte fin - 1, or to the file's end; false
  // when the head then still ends before fin.
  bool EtendreTete(std::uint64_t fin) { return fin <= tailleTete_ || LireBlocs(fin); }
  bool LireBlocs(std::uint64_t fin);
  void TeteLue(std::size_t taille, std::size_t demandee);

  void Echec(int erreur) {
    if (erreur_ == 0) erreur_ = erreur;
  }

  int fd_ = -1;
  int erreur_ = 0;
  mutable std::uint64_t taille_ = 0;
  mutable bool tailleConnue_ = false;
  std::unique_ptr<std::uint8_t[]> tete_;  // kTailleTete bytes, of which tailleTete_ are read
  std::size_t tailleTete_ = 0;
};

// True for an existing regular file (a folder of that name is not one).
bool EstFichierRegulier(const std::string& chemin);
