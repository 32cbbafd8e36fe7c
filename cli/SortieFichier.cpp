/*
 * Chooses once, at construction, between a replacement file and a descriptor written in place. The
 * stream, the end of the output and the errors then go through the one taken. Prete is asked
 * before the stream is used, and Terminer gives the final verdict.
 */
#include "SortieFichier.h"

#include <cerrno>

#include <unistd.h>

#include "SystemeCommande.h"
#include "fichiers/CheminUtf8.h"

TSortieFichier::TSortieFichier(const std::string& chemin) {
  if (EstFichierSpecial(chemin)) {
    FFdDirect = OuvrirEcritureDirecte(chemin);
    if (FFdDirect < 0) {
      FErreurDirecte = std::error_code(errno, std::generic_category());
      return;
    }
    FDirect = std::make_unique<TSortieDescripteur>(FFdDirect);
    return;
  }
  FRemplacement = std::make_unique<TRemplacementFichier>(chemin);
  if (FRemplacement->Ouvert()) SurveillerInterruptions(Utf8DuChemin(FRemplacement->Temporaire()));
}

TSortieFichier::~TSortieFichier() {
  // the replacement removes its temporary file itself from now on
  if (FRemplacement) OublierInterruptions();
  FDirect.reset();
  // Still open here only if Terminer did not run or met a write error.
  if (FFdDirect >= 0) ::close(FFdDirect);
}

bool TSortieFichier::Prete() const {
  return !Erreur() && (FRemplacement ? FRemplacement->Ouvert() : FDirect != nullptr);
}

std::ostream& TSortieFichier::Flux() {
  if (FRemplacement) return FRemplacement->Flux();
  // After a failed opening the caller still gets a stream, over -1, where writing fails with
  // EBADF.
  if (!FDirect) FDirect = std::make_unique<TSortieDescripteur>(-1);
  return FDirect->Flux();
}

bool TSortieFichier::Terminer() {
  if (FRemplacement) return FRemplacement->Valider();
  if (!FDirect) return false;
  // the reason is the one kept at the failed write itself
  if (!FDirect->Terminer() && !FErreurDirecte) FErreurDirecte = FDirect->Erreur();
  if (!FErreurDirecte && FFdDirect >= 0) {
    const int fermeture = ::close(FFdDirect);
    // Forgotten even when close fails, so the destructor cannot close a number since given to
    // another file.
    FFdDirect = -1;
    if (fermeture != 0 && errno != EINTR) FErreurDirecte = std::error_code(errno, std::generic_category());
  }
  return !FErreurDirecte;
}

std::error_code TSortieFichier::Erreur() const { return FRemplacement ? FRemplacement->Erreur() : FErreurDirecte; }
