#pragma once
// The list of image files of a folder, and of its sub-folders on request, in the order of
// the image list.

#include <functional>
#include <string>
#include <vector>

// One listed image file. The full path is Chemin followed by Nom.
struct TEnrNCI {
  std::string Chemin;  // the file's folder, ending with "/"
  std::string Nom;     // the file's name with its extension
};

// Told the path of each folder that cannot be read; the scan goes on without it.
using SignalerDossierIllisible = std::function<void(const std::string& dossier)>;

// Appends to liste every image file of dossier (a path ending with "/"), in the order in
// which the file system gives the entries, and with recursif the images of each sub-folder
// at once, before the next entry. Names beginning with "." are skipped, files and folders
// alike. A link to a folder is followed, except to a folder already on the way down, so
// that a link loop ends.
void ParcourirDossier(const std::string& dossier, bool recursif, std::vector<TEnrNCI>& liste,
                      const SignalerDossierIllisible& signaler = {});

// The order of the image list: -1, 0 or 1 as the key Chemin + character 1 + Nom of a is
// below, equal to or above that of b, byte by byte as unsigned values. A folder's own
// images thus come before those of its sub-folders.
int ComparerNCI(const TEnrNCI& a, const TEnrNCI& b);

// The image list of a folder: scanned, then sorted by ComparerNCI.
std::vector<TEnrNCI> ListerImages(const std::string& dossier, bool recursif,
                                  const SignalerDossierIllisible& signaler = {});
