#pragma once
// The images that kolvo-report's paths name: folders listed as the window lists them, image
// files each as itself, "-" as the image on standard input, in the order given; and the paths
// that a list file holds.

#include <cstddef>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "report/Enumeration.h"

// The image list of each path in turn, appended in that order: a folder's as ListerImages
// gives it with options, an image file as its one entry. A file
// whose type is not an image's is passed over, as in a folder; a path that does not exist
// is told to options.signaler. Paths are made absolute without resolving links. With
// options.recevoir, the list is handed to it in that order as it is found, and the result
// is empty.
std::vector<TEnrNCI> ListerChemins(const std::vector<std::string>& chemins, const TOptionsListe& options);

// How the reading of a list ended. A line that no path can be (longer than the system takes,
// or holding a zero byte when the paths end with line breaks) refuses the whole list as soon
// as it is met: it is never kept, and nothing after it is read.
struct TLectureListe {
  enum class ERefus { kAucun, kTropLongue, kOctetNul };
  std::error_code erreur;  // the list could not be read
  ERefus refus = ERefus::kAucun;
  std::size_t ligne = 0;  // the refused line's number, from 1
  std::string debut;      // its first bytes, at most kDebutMontre of them
  bool coupe = false;     // debut is not the whole line

  static constexpr std::size_t kDebutMontre = 64;
  bool Lue() const { return !erreur && refus == ERefus::kAucun; }
};

// The longest path taken from a list, in bytes: the system's own bound, its final zero byte
// left out.
std::size_t LongueurCheminMax();

// Appends the paths of a list (one a line, or each ended by NUL with nul) read from the
// file descriptor; empty entries are passed over.
TLectureListe LireListeChemins(int fd, bool nul, std::vector<std::string>& chemins);
