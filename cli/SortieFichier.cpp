#include "SortieFichier.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary file's name where a signal handler can reach it without allocating.
char gTemporaire[4096];

// A report killed by Ctrl+C or by its caller leaves no temporary file beside the former one.
extern "C" void RetirerTemporaireEtFinir(int signal) {
  if (gTemporaire[0] != '\0') ::unlink(gTemporaire);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void SurveillerInterruptions(const std::string& temporaire) {
  if (temporaire.size() >= sizeof gTemporaire) return;
  std::memcpy(gTemporaire, temporaire.c_str(), temporaire.size() + 1);
  struct sigaction action {};
  action.sa_handler = RetirerTemporaireEtFinir;
  sigemptyset(&action.sa_mask);
  for (const int s : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(s, &action, nullptr);
}

void OublierInterruptions() {
  for (const int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, SIG_DFL);
  gTemporaire[0] = '\0';
}

bool EstFichierSpecial(const std::string& chemin) {
  struct stat etat {};
  return ::stat(chemin.c_str(), &etat) == 0 && !S_ISREG(etat.st_mode) && !S_ISDIR(etat.st_mode);
}

}  // namespace

TSortieFichier::TSortieFichier(const std::string& chemin) {
  if (EstFichierSpecial(chemin)) {
    FDirect = std::make_unique<std::ofstream>(chemin, std::ios::binary | std::ios::trunc);
    if (!*FDirect) FErreurDirecte = std::error_code(errno, std::generic_category());
    return;
  }
  FRemplacement = std::make_unique<TRemplacementFichier>(chemin);
  if (FRemplacement->Ouvert()) SurveillerInterruptions(FRemplacement->Temporaire().string());
}

TSortieFichier::~TSortieFichier() {
  // the replacement removes its temporary file itself from now on
  if (FRemplacement) OublierInterruptions();
}

bool TSortieFichier::Prete() const { return !Erreur() && (FDirect ? FDirect->is_open() : FRemplacement->Ouvert()); }

std::ostream& TSortieFichier::Flux() { return FDirect ? *FDirect : FRemplacement->Flux(); }

bool TSortieFichier::Terminer() {
  if (FRemplacement) return FRemplacement->Valider();
  FDirect->flush();
  if (!*FDirect && !FErreurDirecte) FErreurDirecte = std::error_code(errno != 0 ? errno : EIO, std::generic_category());
  return !FErreurDirecte;
}

std::error_code TSortieFichier::Erreur() const { return FRemplacement ? FRemplacement->Erreur() : FErreurDirecte; }
