#pragma once
// The guard that keeps a report from taking the place of a file it reads.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "OptionsCommande.h"

// A file by its device and its number there, which every path that leads to it shares.
struct TIdFichier {
  std::uint64_t peripherique{};
  std::uint64_t numero{};
  bool operator==(const TIdFichier&) const = default;
};

// The regular file a path leads to, links followed; none for anything else.
std::optional<TIdFichier> IdFichier(const std::string& chemin);

// Tells that the output is one of the files read (lu).
void SignalerSortieLue(const std::string& sortie, const std::string& lu);

// The output file when it exists already, and whether the listed images are compared with it.
struct TSortieExistante {
  std::optional<TIdFichier> id;
  bool comparerImages = false;
};

// A report never takes the place of a file it reads: an existing output is compared with
// every path named now, and with every image that the listing finds when its name is one
// an image may have (otherwise no listing takes it). False once a path named is told to be
// the output.
bool VerifierSortie(const TOptionsCommande& options, const std::vector<std::string>& chemins,
                    TSortieExistante& existante);
