#pragma once
// Builds the report of the ticked images of an image list.

#include <atomic>
#include <bitset>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "metadata/EnrImage.h"
#include "metadata/LecteurImage.h"
#include "report/Enumeration.h"
#include "report/Rapport.h"

// Told before each entry of the image list is handled: its index and the list's size.
using SignalerProgression = std::function<void(std::size_t i, std::size_t n)>;

struct TChoixRapport {
  std::bitset<kNbItems> items;  // bit i: item i is ticked
  std::string separateur;       // empty, or one character
  std::string dossierLu;        // the folder of the listing, ending with its separator
  bool lectureRecursive = false;
  // Without it the formatted view is left empty, its line positions still given: a
  // caller that writes only the raw view spares the memory.
  bool vueFormatee = true;
};

// Receives each raw row as soon as it is made, the header first, in list order: the row is
// line `ligne` of brut, which holds it only until the call returns.
using RecevoirLigneBrute = std::function<void(const TVueBrute& brut, std::size_t ligne)>;

// cochees[i] tells whether image i is ticked; a missing entry counts as not ticked. The
// builder only lays out what lire gives: whoever drives the reading sets up the files' I/O.
TRapport ConstruireRapport(std::span<const TEnrNCI> images, const std::vector<bool>& cochees,
                           const TChoixRapport& choix, const LecteurImage& lire,
                           const SignalerProgression& progression = {});

// The entries of an image list as the builder takes them, in order, with their ticks: a list
// known whole, or one that a walk is still finding.
class TEntreesListe {
public:
  virtual ~TEntreesListe() = default;
  // Entry i, waiting for it while the list may still grow; null past the list's end. The
  // entry stays where it is as long as the list.
  virtual const TEnrNCI* Entree(std::size_t i) = 0;
  virtual bool Cochee(std::size_t i) const = 0;
  // How many entries are known now, for the progress told.
  virtual std::size_t Connues() const = 0;
};

// A list known whole, with the ticks of its entries.
class TEntreesTableau final : public TEntreesListe {
public:
  TEntreesTableau(std::span<const TEnrNCI> images, const std::vector<bool>& cochees)
      : FImages(images), FCochees(cochees) {}
  const TEnrNCI* Entree(std::size_t i) override { return i < FImages.size() ? &FImages[i] : nullptr; }
  bool Cochee(std::size_t i) const override { return i < FCochees.size() && FCochees[i]; }
  std::size_t Connues() const override { return FImages.size(); }

private:
  std::span<const TEnrNCI> FImages;
  const std::vector<bool>& FCochees;
};

// Reads entry i of the image list, a ticked one; called in list order. The record returned
// is read until the next call.
using LecteurEntree = std::function<const TEnrImage&(std::size_t i)>;

// The builder under the function above, reading each ticked entry through lire. With
// recevoir, each raw row is handed on and forgotten, so memory stays flat whatever the number
// of images: the report returned has the positions and the count, no raw row and no formatted
// view. Once
// *arret is set (from any thread), the build stops before the next image and gives nothing.
std::optional<TRapport> ConstruireRapportDepuis(std::span<const TEnrNCI> images, const std::vector<bool>& cochees,
                                                const TChoixRapport& choix, const LecteurEntree& lire,
                                                const RecevoirLigneBrute* recevoir,
                                                const SignalerProgression& progression, const std::atomic<bool>* arret);
// The same over entries that may still be coming.
std::optional<TRapport> ConstruireRapportDepuis(TEntreesListe& images, const TChoixRapport& choix,
                                                const LecteurEntree& lire, const RecevoirLigneBrute* recevoir,
                                                const SignalerProgression& progression, const std::atomic<bool>* arret);
