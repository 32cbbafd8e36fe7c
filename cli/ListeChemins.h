#pragma once
// The images that kolvo-report's paths name: folders listed as the window lists them, image
// files each as itself, "-" as the image on standard input, in the order given; and the paths
// that a list file holds.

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

// Appends the paths of a list (one a line, or each ended by NUL with nul) read from the
// file descriptor; empty entries are passed over. False, with the reason, when it cannot be
// read.
bool LireListeChemins(int fd, bool nul, std::vector<std::string>& chemins, std::error_code& erreur);
