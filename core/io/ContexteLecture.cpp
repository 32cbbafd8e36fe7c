#include "io/ContexteLecture.h"

#include <algorithm>
#include <utility>

namespace {
// The one piece of the engine's state that is the thread's: which context serves the reading
// going on here. Everything else is in the context.
thread_local TContexteLecture* tContexte = nullptr;
}  // namespace

TContexteLecture* TContexteLecture::DuFil() { return tContexte; }

TContexteLecture::TSurCeFil::TSurCeFil(TContexteLecture& contexte) : FAvant(tContexte) { tContexte = &contexte; }

TContexteLecture::TSurCeFil::~TSurCeFil() { tContexte = FAvant; }

std::unique_ptr<std::uint8_t[]> TContexteLecture::PrendreTete() {
  if (FTetesLibres.empty()) return std::make_unique_for_overwrite<std::uint8_t[]>(kTailleTete);
  std::unique_ptr<std::uint8_t[]> tete = std::move(FTetesLibres.back());
  FTetesLibres.pop_back();
  return tete;
}

void TContexteLecture::RendreTete(std::unique_ptr<std::uint8_t[]> tete) {
  if (tete && FTetesLibres.size() < kNbTetesGardees) FTetesLibres.push_back(std::move(tete));
}

// The files of a folder come from one camera and share their layout, and when their walk goes
// on just past the first 8 KiB (past a thumbnail to the next segment, 12 to 30 KiB into most
// camera files), reading that far at once spares each file a second request, which costs more
// than the bytes between. A walk that goes farther (a raw's directories, a preview) takes a
// window there instead.
void TContexteLecture::Apprendre(std::uint64_t finProcheVoulue) {
  if (finProcheVoulue > 0) {
    FPremiereLecture = std::max(static_cast<std::size_t>(FinDePage(finProcheVoulue)), kPremiereLectureMemoire);
    FFichiersSansBesoin = 0;
  } else if (FPremiereLecture > kPremiereLectureMemoire && ++FFichiersSansBesoin == kFichiersAvantReduction) {
    FPremiereLecture -= kTaillePage;
    FFichiersSansBesoin = 0;
  }
}

// From memory, each byte copied counts; from the storage, each request does. The page cache
// tells which files are surely in memory (a first read that may not wait); for the others, and
// while the files come from the storage, the time of the first reads does: asked before the
// advice not to read ahead, the kernel reads six times the bytes wanted from a file not in
// memory.
bool TContexteLecture::DepuisLeStockage() {
  if (FFichiersDepuisStockage == 0) return false;
  --FFichiersDepuisStockage;
  return true;
}

void TContexteLecture::NoterPremiereLecture(std::chrono::steady_clock::duration duree) {
  if (duree >= kPremiereLectureLente) FFichiersDepuisStockage = kFichiersApresLenteur;
}
