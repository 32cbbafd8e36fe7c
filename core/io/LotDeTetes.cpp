/*
 * Serves files from the batch prepared last, moving forward through it, and queues descriptors in
 * FAFermer so that closing them can wait.
 */
#include "io/LotDeTetes.h"

#include <algorithm>
#include <utility>

#include "io/ContexteLecture.h"
#include "io/Descripteurs.h"
#include "io/Fichier.h"

bool TLotDeTetes::Disponible() const { return FAnneau != nullptr; }

void TLotDeTetes::LaisserLot() {
  for (std::size_t i = FPris; i < FTetes.size(); ++i) {
    if (FTetes[i].fd >= 0) FAFermer.push_back(FTetes[i].fd);
    FContexte.RendreTete(std::move(FTetes[i].octets));
  }
  FTetes.clear();
  FChemins.clear();
  FPris = 0;
}

bool TLotDeTetes::Prendre(const std::string& chemin, TTetePreparee& tete) {
  const auto debut = FChemins.begin() + static_cast<std::ptrdiff_t>(FPris);
  // Searching from FPris serves a path listed twice: for a, a, b with FPris 1, a gives i = 1.
  const auto trouve = std::find(debut, FChemins.end(), chemin);
  if (trouve == FChemins.end()) return false;
  const std::size_t i = static_cast<std::size_t>(trouve - FChemins.begin());
  if (!FTetes[i].Ouverte() || EstPenurieDescripteurs(FTetes[i].erreur)) return false;
  // the files skipped are closed with the next batch
  for (; FPris < i; ++FPris) {
    // LaisserLot starts at FPris, so it would miss these descriptors once passed.
    if (FTetes[FPris].fd >= 0) FAFermer.push_back(std::exchange(FTetes[FPris].fd, -1));
  }
  tete = std::move(FTetes[i]);
  FPris = i + 1;
  return true;
}

void TLotDeTetes::Fermer(int fd) {
  // Without a ring, no later batch would close fd; with one, FTailleLot caps the queue.
  if (FAnneau == nullptr || FAFermer.size() >= FTailleLot) {
    FermerDescripteur(fd);
    return;
  }
  FAFermer.push_back(fd);
}

void TLotDeTetes::Liberer() {
  // Comes first, as it adds the untaken files' descriptors to the queue emptied below.
  LaisserLot();
  for (const int fd : FAFermer) FermerDescripteur(fd);
  FAFermer.clear();
}
