/*
 * Keeps entries in blocks that never move, so they can be read while more are appended. The walk's
 * thread fills the slots, then publishes its count; Attendre takes the lock only for an entry not
 * yet published. Terminer must follow the last Ajouter, or a reader asking past the end waits
 * forever.
 */
#include "report/ListeEnFlux.h"

#include <bit>
#include <stdexcept>
#include <utility>

namespace {

// Block j starts at entry kTailleBloc × (2^j − 1).
struct Emplacement {
  std::size_t bloc;
  std::size_t rang;
};

Emplacement EmplacementDe(std::size_t i, std::size_t tailleBloc) {
  // With blocks of 1024, entry 5000 gives n = 5, of bit width 3, so block 2; 3072 entries lie
  // before it, hence rank 1928.
  const std::size_t n = i / tailleBloc + 1;
  const std::size_t bloc = static_cast<std::size_t>(std::bit_width(n)) - 1;
  return {bloc, i - tailleBloc * ((std::size_t{1} << bloc) - 1)};
}

}  // namespace

TEnrNCI& TListeEnFlux::Place(std::size_t i) const {
  const Emplacement e = EmplacementDe(i, kTailleBloc);
  return FBlocs[e.bloc][e.rang];
}

void TListeEnFlux::Ajouter(std::span<TEnrNCI> entrees) {
  for (TEnrNCI& entree : entrees) {
    const Emplacement e = EmplacementDe(FNbEntrees, kTailleBloc);
    if (e.bloc >= kNbBlocs) throw std::length_error("TListeEnFlux");
    if (!FBlocs[e.bloc]) FBlocs[e.bloc] = std::make_unique<TEnrNCI[]>(kTailleBloc << e.bloc);
    FBlocs[e.bloc][e.rang] = std::move(entree);
    ++FNbEntrees;
  }
  // the entries, then their count: a thread that sees the count sees them
  {
    // Without the lock, the store and the wake-up could fall between a reader's test and its
    // sleep, and be missed.
    const std::lock_guard verrou(FMutex);
    FPubliees.store(FNbEntrees, std::memory_order_release);
  }
  FArrivee.notify_all();
}

void TListeEnFlux::Terminer() {
  {
    const std::lock_guard verrou(FMutex);
    FTerminee.store(true);
  }
  FArrivee.notify_all();
}

bool TListeEnFlux::Attendre(std::size_t i) {
  if (i < FPubliees.load(std::memory_order_acquire)) return true;
  std::unique_lock verrou(FMutex);
  FArrivee.wait(verrou, [this, i] { return FTerminee.load() || i < FPubliees.load(); });
  // The end of the list also stops the wait, so the count decides.
  return i < FPubliees.load(std::memory_order_acquire);
}

const TEnrNCI* TListeEnFlux::Entree(std::size_t i) { return Attendre(i) ? &Place(i) : nullptr; }

bool TListeEnFlux::Chemin(std::size_t k, std::string& chemin) {
  if (!Attendre(k)) return false;
  const TEnrNCI& entree = Place(k);
  chemin.assign(entree.Chemin);
  chemin += entree.Nom;
  return true;
}
