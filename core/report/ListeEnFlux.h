#pragma once
// An image list that grows while a walk finds it, and is read meanwhile by the builder and
// the readers of a report: they start with the first folder instead of after the whole tree.
// The walk's thread appends; any thread reads an entry once it is there, without a lock.

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "io/LecturesAnticipees.h"
#include "report/ConstruireRapport.h"
#include "report/Enumeration.h"

// Every entry is ticked, and the paths to read are the entries' own.
class TListeEnFlux final : public TEntreesListe, public TCheminsALire {
public:
  TListeEnFlux() = default;
  TListeEnFlux(const TListeEnFlux&) = delete;
  TListeEnFlux& operator=(const TListeEnFlux&) = delete;

  // From the walk's thread: entries moved in at the end, then the end of the list.
  void Ajouter(std::span<TEnrNCI> entrees);
  void Terminer();

  const TEnrNCI* Entree(std::size_t i) override;
  bool Cochee(std::size_t) const override { return true; }
  std::size_t Connues() const override { return FPubliees.load(std::memory_order_acquire); }

  bool Chemin(std::size_t k, std::string& chemin) override;
  bool Present(std::size_t k) const override { return k < Connues(); }
  std::size_t NombreMax() const override { return SIZE_MAX; }

private:
  // Entries lie in blocks that never move: block j holds kTailleBloc << j of them, so a few
  // dozen blocks hold any list, and an index finds its block by its bit length.
  static constexpr std::size_t kTailleBloc = 1024;
  static constexpr std::size_t kNbBlocs = 48;

  // Waits until entry i is there (true) or the list has ended before it (false).
  bool Attendre(std::size_t i);
  TEnrNCI& Place(std::size_t i) const;

  std::array<std::unique_ptr<TEnrNCI[]>, kNbBlocs> FBlocs;
  std::size_t FNbEntrees = 0;             // the walk's own count
  std::atomic<std::size_t> FPubliees{0};  // entries readable by every thread
  std::atomic<bool> FTerminee{false};
  std::mutex FMutex;
  std::condition_variable FArrivee;
};
