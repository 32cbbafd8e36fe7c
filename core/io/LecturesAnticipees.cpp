#include "io/LecturesAnticipees.h"

#include <algorithm>
#include <optional>
#include <span>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "io/ContexteLecture.h"
#include "io/Descripteurs.h"
#include "io/LotDeTetes.h"
#include "io/OuvertureParDossier.h"
#include "io/Sommeils.h"

namespace {

// A reader looks at how its reads went every so many records. When enough of them had to
// sleep, the reads wait on the storage and more readers are started, or woken. A reader
// added so whose reads no longer sleep at all is put to sleep itself: on a cache warm again
// (a few files of a folder were cold), the readers beyond one a core would only take the
// cores from one another.
constexpr int kLecturesParMesure = 16;
constexpr long kSommeilsSupport = 4;

// The first readers open and read their files by batches, while the reads come from memory.
// Once the storage is waited on, all take one file at a time: the readers added then keep
// the requests in flight, and the records come in the list's order, not a batch's length
// behind. The readers by batches are few: a batch holds its files open.
constexpr std::size_t kFilsParLotsMax = 8;

// The room a case keeps for each text and list of its record from one reading to the next:
// enough for the texts of ordinary images, so that their readings allocate nothing. A larger
// one is given back before the case is read again, so that the window's memory does not keep,
// in every case, the largest texts that any image of the report once had.
constexpr std::size_t kPlaceGardee = 4096;

template <typename Conteneur>
void LibererSiGrand(Conteneur& c) {
  if (c.capacity() * sizeof(typename Conteneur::value_type) > kPlaceGardee) Conteneur().swap(c);
}

// Every reading writes each text and list anew: what they held is not needed.
void LibererGrandesPlaces(TEnrImage& enr) {
  for (int i = 0; i < kNbItems; ++i) LibererSiGrand(enr.Item(i));
  LibererSiGrand(enr.valeursMotsCles);
  LibererSiGrand(enr.valeursCategoriesSuppl);
}

// What a reader holds at most besides its batches: its folder, the image, a companion or a
// sidecar read with it, and one to spare.
constexpr std::size_t kDescripteursParFil = 4;

}  // namespace

// The readers and their batches within the descriptors that the limit leaves, so that none
// of their openings runs short: as many readers as asked while each has its own, then
// batches as large as what is left gives each reader by batches (its ring, and three times a
// batch: see TLotDeTetes), none below two files.
TLecturesAnticipees::TRepartition TLecturesAnticipees::Repartir(int nbFilsMax, bool parLots, std::size_t disponibles) {
  // the builder reads too
  const std::size_t lecteursMax = std::max<std::size_t>(disponibles / kDescripteursParFil, 1);
  TRepartition r;
  r.nbFilsMax = static_cast<int>(std::min(static_cast<std::size_t>(std::max(nbFilsMax, 0)), lecteursMax - 1));
  if (!parLots) return r;
  const std::size_t lecteurs = static_cast<std::size_t>(r.nbFilsMax) + 1;
  const std::size_t reste =
      disponibles > lecteurs * kDescripteursParFil ? disponibles - lecteurs * kDescripteursParFil : 0;
  const std::size_t parLecteur = reste / (std::min(static_cast<std::size_t>(r.nbFilsMax), kFilsParLotsMax) + 1);
  const std::size_t taille = parLecteur > 1 ? std::min((parLecteur - 1) / 3, TLotDeTetes::kTailleMax) : 0;
  if (taille >= 2) r.tailleLot = taille;
  return r;
}

struct TLecturesAnticipees::MoyensFil {
  explicit MoyensFil(bool parLots) {
    if (parLots) lot.emplace(contexte);
    contexte.Servir(&parDossier, lot ? &*lot : nullptr);
  }

  TContexteLecture contexte;
  // for this report only: a folder replaced since an earlier one is never read through the old one
  TOuvertureParDossier parDossier;
  std::optional<TLotDeTetes> lot;
};

namespace {

class TCheminsDonnes final : public TCheminsALire {
public:
  explicit TCheminsDonnes(std::vector<std::string> chemins) : FChemins(std::move(chemins)) {}
  bool Chemin(std::size_t k, std::string& chemin) override {
    if (k >= FChemins.size()) return false;
    chemin = FChemins[k];
    return true;
  }
  bool Present(std::size_t k) const override { return k < FChemins.size(); }
  std::size_t NombreMax() const override { return FChemins.size(); }

private:
  const std::vector<std::string> FChemins;
};

}  // namespace

TLecturesAnticipees::TLecturesAnticipees(std::vector<std::string> chemins, TFilsLecture fils, LecteurImage lire,
                                         std::size_t fenetre)
    : TLecturesAnticipees(std::make_unique<TCheminsDonnes>(std::move(chemins)), nullptr, fils, std::move(lire),
                          fenetre) {}

TLecturesAnticipees::TLecturesAnticipees(TCheminsALire& chemins, TFilsLecture fils, LecteurImage lire,
                                         std::size_t fenetre)
    : TLecturesAnticipees(nullptr, &chemins, fils, std::move(lire), fenetre) {}

TLecturesAnticipees::TLecturesAnticipees(std::unique_ptr<TCheminsALire> donnes, TCheminsALire* chemins,
                                         TFilsLecture fils, LecteurImage lire, std::size_t fenetre)
    : FCheminsDonnes(std::move(donnes)),
      FChemins(chemins != nullptr ? *chemins : *FCheminsDonnes),
      FLire(std::move(lire)),
      FTaille(std::max<std::size_t>(fenetre, 1)),
      FLotPlace(std::max<std::size_t>(FTaille / 2, 1)),
      FCases(std::make_unique<Case[]>(FTaille)),
      FRepartition(
          Repartir(static_cast<int>(std::min<std::size_t>(
                       static_cast<std::size_t>(std::max({fils.nbFils, fils.nbFilsMax, 0})), FChemins.NombreMax())),
                   fils.parLots, DescripteursDisponibles())),
      FNbFilsMax(FRepartition.nbFilsMax),
      FParLots(FRepartition.tailleLot > 1),
      FConstructeur(std::make_unique<MoyensFil>(FParLots)) {
  // the readers that would be added measure the storage: one at least starts
  const int nbFils = std::clamp(fils.nbFils, std::min(FNbFilsMax, 1), FNbFilsMax);
  FMesurer = nbFils < FNbFilsMax;
  FFils.reserve(static_cast<std::size_t>(FNbFilsMax));
  // a reader that starts more readers takes the lock too
  const std::lock_guard verrou(FMutex);
  Lancer(nbFils);
}

void TLecturesAnticipees::Lancer(int nbFils) {
  try {
    while (static_cast<int>(FFils.size()) < nbFils) {
      const bool ajoute = FLance;
      const bool parLots = FParLots && !ajoute && FFils.size() < kFilsParLotsMax;
      FFils.emplace_back([this, ajoute, parLots] { Travailler(ajoute, parLots); });
    }
    FLance = true;
  } catch (const std::system_error&) {
    // the system gives no more threads: those running, and the builder, do the work
  }
}

TLecturesAnticipees::~TLecturesAnticipees() {
  {
    const std::lock_guard verrou(FMutex);
    FArret.store(true);
  }
  FPlace.notify_all();
  FReprise.notify_all();
  // no reader is started once FArret is set
  for (std::thread& fil : FFils) fil.join();
}

void TLecturesAnticipees::Travailler(bool ajoute, bool parLots) {
  // Every kLecturesParMesure records, the sleeps of this thread since the last count. The
  // first count only sets the start: a new thread sleeps too while it gets its stack and
  // memory; so does one that has waited for room.
  const bool mesurer = FMesurer && SommeilsComptes();
  bool depart = false;
  long sommeils = 0;
  int lues = 0;
  MoyensFil moyens(parLots);
  std::vector<std::string> chemins(1);
  std::vector<std::size_t> indices(1);
  for (;;) {
    if (FArret.load(std::memory_order_relaxed)) return;
    const std::size_t k = FSuivante.fetch_add(1, std::memory_order_relaxed);
    if (!FChemins.Chemin(k, chemins[0])) return;
    if (!APlace(k)) {
      AttendrePlace(k, moyens);
      if (FArret.load()) return;
      depart = false;
      lues = 0;
    }
    const std::size_t nb =
        PreparerLot(k, moyens, chemins, indices, [this](std::size_t& suivante) { return PrendreAvance(suivante); });
    for (std::size_t i = 0; i < nb; ++i) {
      LireEtDeposer(indices[i], chemins[i], moyens);
      if (mesurer && ++lues == kLecturesParMesure) {
        const long nouveaux = Sommeils() - sommeils;
        if (depart && nouveaux >= kSommeilsSupport) {
          Agrandir();
        } else if (depart && ajoute && nouveaux == 0) {
          // its waking is a sleep too: the count starts anew
          Suspendre(moyens);
          depart = false;
        } else {
          depart = true;
        }
        sommeils = Sommeils();
        lues = 0;
      }
    }
  }
}

template <typename PrendreSuivante>
std::size_t TLecturesAnticipees::PreparerLot(std::size_t k, MoyensFil& moyens, std::vector<std::string>& chemins,
                                             std::vector<std::size_t>& indices, PrendreSuivante&& prendre) {
  // from the storage, each file is read after its advice not to read ahead, which a batch's
  // first reads would come before
  const std::optional<TLotDeTetes>& lot = moyens.lot;
  const bool parLots =
      lot && lot->Disponible() && !FAgrandi.load(std::memory_order_relaxed) && !moyens.contexte.LecturesDuStockage();
  const std::size_t taille = parLots ? FRepartition.tailleLot : 1;
  if (chemins.size() < taille) chemins.resize(taille);
  if (indices.size() < taille) indices.resize(taille);
  indices[0] = k;
  std::size_t nb = 1;
  while (nb < taille && prendre(indices[nb])) {
    FChemins.Chemin(indices[nb], chemins[nb]);
    ++nb;
  }
  if (taille > 1) moyens.lot->Preparer(std::span(chemins.data(), nb), moyens.contexte.PremiereLecture());
  return nb;
}

void TLecturesAnticipees::Agrandir() {
  {
    const std::lock_guard verrou(FMutex);
    if (FArret.load()) return;
    FAgrandi.store(true, std::memory_order_relaxed);
    ++FReveils;
    Lancer(FNbFilsMax);
  }
  FReprise.notify_all();
}

void TLecturesAnticipees::Suspendre(MoyensFil& moyens) {
  if (moyens.lot) moyens.lot->Liberer();
  std::unique_lock verrou(FMutex);
  // the builder reads again rather than wait
  FAgrandi.store(false, std::memory_order_relaxed);
  const std::uint64_t reveils = FReveils;
  FReprise.wait(verrou, [this, reveils] { return FArret.load() || FReveils != reveils; });
}

void TLecturesAnticipees::AttendrePlace(std::size_t k, MoyensFil& moyens) {
  // what its batch holds would be missed meanwhile by the threads short of descriptors
  if (moyens.lot) moyens.lot->Liberer();
  std::unique_lock verrou(FMutex);
  // seen by the builder after it took a record, or seen by this reader: the room it made
  FTravailleursEnAttente.fetch_add(1);
  FPlace.wait(verrou, [this, k] { return FArret.load() || APlace(k); });
  FTravailleursEnAttente.fetch_sub(1);
}

void TLecturesAnticipees::ReveillerTravailleurs() {
  { const std::lock_guard verrou(FMutex); }
  FPlace.notify_all();
}

void TLecturesAnticipees::LireEtDeposer(std::size_t k, const std::string& chemin, MoyensFil& moyens) {
  Case& c = FCases[k % FTaille];
  // the case holds the texts of a record the builder gave back: the reading reuses them
  LibererGrandesPlaces(c.enr);
  try {
    const TContexteLecture::TSurCeFil surCeFil(moyens.contexte);
    FLire(chemin, c.enr);
  } catch (...) {
    c.erreur = std::current_exception();
  }
  c.prete.store(k + 1);
  if (FConstructeurAttend.load() && FPrises.load() == k) {
    { const std::lock_guard verrou(FMutex); }
    FLue.notify_one();
  }
}

bool TLecturesAnticipees::PrendreAvance(std::size_t& k) {
  k = FSuivante.load(std::memory_order_relaxed);
  do {
    if (!FChemins.Present(k) || !APlace(k)) return false;
  } while (!FSuivante.compare_exchange_weak(k, k + 1, std::memory_order_relaxed));
  return true;
}

template <typename PrendreSuivante>
void TLecturesAnticipees::LireLot(std::size_t k, PrendreSuivante&& prendre) {
  const std::size_t nb = PreparerLot(k, *FConstructeur, FCheminsConstructeur, FIndicesConstructeur, prendre);
  for (std::size_t i = 0; i < nb; ++i) LireEtDeposer(FIndicesConstructeur[i], FCheminsConstructeur[i], *FConstructeur);
}

void TLecturesAnticipees::Suivante(TEnrImage& enr) {
  std::swap(enr, Tenir());
  Rendre();
}

const TEnrImage& TLecturesAnticipees::Suivante() { return Tenir(); }

void TLecturesAnticipees::Rendre() {
  if (!FTenue) return;
  FTenue = false;
  const std::size_t p = FPrises.load(std::memory_order_relaxed);
  FPrises.store(p + 1);
  if ((p + 1) % FLotPlace == 0 && FTravailleursEnAttente.load() > 0) ReveillerTravailleurs();
}

TEnrImage& TLecturesAnticipees::Tenir() {
  Rendre();
  const std::size_t p = FPrises.load(std::memory_order_relaxed);
  // past the end, no reader would ever bring a record
  if (!FChemins.Present(p) && !FChemins.Chemin(p, FCheminsConstructeur[0])) {
    throw std::out_of_range("TLecturesAnticipees::Suivante");
  }
  Case& c = FCases[p % FTaille];
  if (FNbFilsMax == 0) {
    // alone, the builder reads the next records that are already found with this one
    if (c.prete.load(std::memory_order_relaxed) != p + 1) {
      FChemins.Chemin(p, FCheminsConstructeur[0]);
      std::size_t suivante = p + 1;
      LireLot(p, [this, &suivante](std::size_t& k) {
        if (!FChemins.Present(suivante) || !APlace(suivante)) return false;
        k = suivante++;
        return true;
      });
    }
  } else if (c.prete.load(std::memory_order_acquire) != p + 1) {
    // a reader may sleep for room that the records taken since have made
    if (FTravailleursEnAttente.load() > 0) ReveillerTravailleurs();
    // Rather than sleep while its record is being read, the builder reads the next ones while
    // the readers work; once they wait on the storage, its own reads would only hold back the
    // records that are ready, and the readers started since keep the storage busy.
    std::size_t k = 0;
    while (!FAgrandi.load(std::memory_order_relaxed) && c.prete.load(std::memory_order_acquire) != p + 1 &&
           PrendreAvance(k)) {
      FChemins.Chemin(k, FCheminsConstructeur[0]);
      LireLot(k, [this](std::size_t& suivante) { return PrendreAvance(suivante); });
    }
    if (c.prete.load(std::memory_order_acquire) != p + 1) {
      std::unique_lock verrou(FMutex);
      FConstructeurAttend.store(true);
      FLue.wait(verrou, [&c, p] { return c.prete.load() == p + 1; });
      FConstructeurAttend.store(false);
    }
  }
  FTenue = true;
  if (const std::exception_ptr erreur = std::exchange(c.erreur, nullptr)) {
    Rendre();
    std::rethrow_exception(erreur);
  }
  return c.enr;
}
