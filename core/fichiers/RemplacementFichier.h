#pragma once
// Replacing a file as a whole.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

// Writes a new content into a temporary file beside the target, then, once the content is
// complete and on disk, renames it over the target, so that a crash, a full disk or an error
// in the middle of the work leaves either the old file or the new one, never a cut one.
//
// A target that exists and whose mode forbids writing (or that is not a regular file) is
// refused before anything is written: a user who protects a file expects it unchanged. The
// target keeps its permissions; a target that is a symbolic link is replaced where the link
// leads. Until Valider() succeeds the target is untouched, and the temporary file is removed
// when the object goes.
class TRemplacementFichier {
public:
  explicit TRemplacementFichier(const std::string& chemin);
  ~TRemplacementFichier();
  TRemplacementFichier(const TRemplacementFichier&) = delete;
  TRemplacementFichier& operator=(const TRemplacementFichier&) = delete;

  // True while the temporary file is open and no error was met.
  bool Ouvert() const;
  // Where the content is written; it fails (and Erreur() says why) once a write failed.
  std::ostream& Flux();
  // Flushes, forces the content to disk, gives it the target's permissions and renames it
  // over the target. False, with the target untouched, when any step fails.
  bool Valider();
  // The first error met, as a system error code; empty while none.
  std::error_code Erreur() const { return FErreur; }
  // The temporary file while it exists, for a program that must remove it when killed.
  const std::filesystem::path& Temporaire() const { return FTemporaire; }

private:
  class TTampon;

  void Echec(int numero);
  void Echec(std::error_code erreur);
  void RetirerTemporaire();

  std::filesystem::path FCible;
  std::filesystem::path FTemporaire;
  std::FILE* FFichier = nullptr;
  std::unique_ptr<TTampon> FTampon;
  std::unique_ptr<std::ostream> FFlux;
  std::error_code FErreur;
  bool FValide = false;
};

// The whole replacement for content already in memory. Returns false, with the target
// untouched and no temporary file left, when any step fails.
bool RemplacerFichier(const std::string& chemin, std::string_view octets);

// Writes a file through a TRemplacementFichier: a write that fails leaves the former file
// whole. ecrire returns false when it could not write everything.
std::error_code RemplacerPar(const std::string& chemin, const std::function<bool(std::ostream&)>& ecrire);
