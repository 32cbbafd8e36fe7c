#pragma once
// Where the readers take their bytes from: a read-only file in the program, a byte buffer
// in tests and fuzzing. The readers never see a file handle: the files are the reading
// engine's (core/io).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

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

// A file's failure to be read when it is no regular file (a fifo, a device, a socket, a kernel
// object of /proc or /sys): such a file is never read, and has no errno of its own.
inline constexpr int kErreurPasFichierOrdinaire = -1;

// A file of the storage as the readers see it: its bytes, and why they could not be read.
class SourceOctetsFichier : public SourceOctets {
public:
  // False when the path could not be opened or its first bytes read (a folder, a fifo).
  virtual bool Ouvert() const = 0;
  // Why the file could not be opened or read (an errno value, or kErreurPasFichierOrdinaire),
  // the first such failure; 0 while none.
  virtual int Erreur() const = 0;
};

// Where the readers find the files beside an image (a ".THM" companion, an XMP sidecar):
// whoever drives the reading gives it, so that those files are opened as the image was.
class TFichiersVoisins {
public:
  virtual ~TFichiersVoisins() = default;
  // True for an existing regular file (a folder of that name is not one).
  virtual bool EstFichierRegulier(const std::string& chemin) = 0;
  virtual std::unique_ptr<SourceOctetsFichier> Ouvrir(const std::string& chemin) = 0;
};
