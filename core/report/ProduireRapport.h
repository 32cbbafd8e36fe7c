#pragma once
// The report of an image list as the window and kolvo-report make it: the ticked images read
// ahead on worker threads and taken in list order, progress told, and a stop asked from any
// thread honoured between two images.

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "report/ConstruireRapport.h"
#include "report/ListeEnFlux.h"

// nbFilsLecture for a number chosen from the machine and the storage: one reading thread a
// core (the builder's among them, one besides it at least), and kNbFilsLectureMax in all
// while the reads are seen waiting on the storage (a cold cache, a slow disk, a network
// share), where each more thread keeps one more request in flight.
inline constexpr int kNbFilsLectureAuto = -1;
inline constexpr int kNbFilsLectureMax = 32;

struct TProduction {
  // Reads one image file, the one at the path it is given (the readers open the files by
  // batches ahead of it); called on several threads at once when nbFilsLecture > 0.
  LecteurImage lire;
  // Threads that read ahead besides the builder's own, which reads too; or kNbFilsLectureAuto.
  int nbFilsLecture = 0;
  // Told on the builder's thread before each entry of the list.
  SignalerProgression progression;
  // When given, each raw row is handed to it and forgotten: the report returned has the
  // positions and the count, no raw row and no formatted view.
  RecevoirLigneBrute recevoir;
  // When given, told on the builder's thread of each ticked entry i once read, in list order.
  std::function<void(std::size_t i, const TEnrImage& enr)> lue;
  // Once set, the build stops before the next image.
  const std::atomic<bool>* arret = nullptr;
};

// The same report, byte for byte, as ConstruireRapport reading each image in turn (with
// recevoir, its raw rows handed on); nothing when stopped. The readings set up the files' I/O
// of each reading thread, the builder's own among them.
std::optional<TRapport> ProduireRapport(std::span<const TEnrNCI> images, const std::vector<bool>& cochees,
                                        const TChoixRapport& choix, const TProduction& production);
// The same for every image of a list that a walk is still finding: the reads and the build
// start with its first entries. The progress told counts the images found so far.
std::optional<TRapport> ProduireRapport(TListeEnFlux& images, const TChoixRapport& choix,
                                        const TProduction& production);
