#pragma once
// The list of image files of a folder, and of its sub-folders on request, in the order of
// the image list.

#include <atomic>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "report/OrdreListe.h"

// Told the path of each folder that cannot be read, or whose reading failed part-way, with
// the system's reason (an errno value); the scan goes on without it.
using SignalerDossierIllisible = std::function<void(const std::string& dossier, int erreur)>;

// Told after each folder is read, and every 1,024 entries of a huge folder: how many folders
// were read and images found so far.
using SignalerProgressionListe = std::function<void(std::size_t dossiers, std::size_t images)>;

// Given the entries of the list in its order, as soon as no entry found later can come
// before them: a folder's images once the folder is read, while the walk keeps the list's
// order (no link to a folder met so far), the rest at the end. Called on the listing's
// thread, with every entry of the list once; it may move them out.
using RecevoirEntrees = std::function<void(std::span<TEnrNCI> entrees)>;

struct TOptionsListe {
  bool recursif = false;
  SignalerDossierIllisible signaler;         // a folder that cannot be read; the listing goes on
  SignalerProgressionListe progression;      // may be empty
  const std::atomic<bool>* arret = nullptr;  // once true, the listing stops and returns what it found so far
  bool formatsRecents = false;               // the types of the recent formats are listed too
  RecevoirEntrees recevoir;                  // when given, the list goes to it, not to the result
};

// The image list of a folder (a path ending with kSeparateurDossier), and with options.recursif of its
// sub-folders: every image file, names beginning with "." skipped (files and folders alike),
// sorted by ComparerNCI. With options.recevoir, the list is handed to it as the walk goes
// and the result is empty.
std::vector<TEnrNCI> ListerImages(const std::string& dossier, const TOptionsListe& options);
