#include "io/Descripteurs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace {

// Kept for the walk (a folder and the mount table open at once), the output, and what the
// rest of the program opens meanwhile; an eighth of a large limit, which a window's own work
// may take.
constexpr std::size_t kReserveMin = 12;
constexpr std::size_t kPartReserve = 8;
// What a limit beyond counts as: more than any report holds open.
constexpr std::size_t kSansLimite = std::size_t{1} << 20;

// An opening short of descriptors tries again after a short wait, then longer ones, and
// gives up once none came back for kAttenteMax: the shortage is then the process's state,
// not a moment of it, and the next openings give up at once until one comes back.
constexpr long kPasInitial = 100;  // microseconds
constexpr long kPasMax = 10'000;
constexpr long kAttenteMax = 200'000;

std::atomic<unsigned long> gRendus{0};
std::atomic<unsigned long> gRendusAuDernierAbandon{~0UL};

}  // namespace

std::size_t DescripteursDisponibles() {
  const std::optional<std::size_t> limite = LimiteDescripteurs();
  if (!limite) return kSansLimite;
  const std::size_t max = std::min(*limite, kSansLimite);
  // at least the standard streams, when the table cannot be read
  const std::size_t ouverts = std::max<std::size_t>(DescripteursOuverts(), 3);
  const std::size_t reserve = std::max(kReserveMin, max / kPartReserve);
  return max > ouverts + reserve ? max - ouverts - reserve : 0;
}

void SignalerDescripteurRendu() { gRendus.fetch_add(1, std::memory_order_relaxed); }

bool TAttentePenurie::Attendre() {
  if (!FCommencee) {
    FCommencee = true;
    FRendus = gRendus.load(std::memory_order_relaxed);
    FPas = kPasInitial;
    if (FRendus == gRendusAuDernierAbandon.load(std::memory_order_relaxed)) return false;
  }
  std::this_thread::sleep_for(std::chrono::microseconds(FPas));
  const unsigned long rendus = gRendus.load(std::memory_order_relaxed);
  if (rendus != FRendus) {
    FRendus = rendus;
    FAttenteSansRetour = 0;
    FPas = kPasInitial;
    return true;
  }
  FAttenteSansRetour += FPas;
  FPas = std::min(FPas * 2, kPasMax);
  if (FAttenteSansRetour < kAttenteMax) return true;
  gRendusAuDernierAbandon.store(rendus, std::memory_order_relaxed);
  return false;
}
