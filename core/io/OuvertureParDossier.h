#pragma once
// Files opened by their name within their folder, which stays open from one file to the
// next: the files of a report come folder by folder, and the kernel then looks up one name a
// file instead of every folder of the path, the same ones on every reading thread. One serves
// one reading thread for one batch of reads (a report), so that a folder replaced since an
// earlier batch is never read through the old one.

#include <cstddef>
#include <string>

class TOuvertureParDossier {
public:
  TOuvertureParDossier() = default;
  ~TOuvertureParDossier();
  TOuvertureParDossier(const TOuvertureParDossier&) = delete;
  TOuvertureParDossier& operator=(const TOuvertureParDossier&) = delete;

  // The file at chemin opened to be read, as OuvrirFichier would: the same file, the same
  // errno on a failure.
  int Ouvrir(const std::string& chemin);
  // What Ouvrir opens chemin within: the descriptor of its folder, held from now on, and the
  // position of its name in chemin; or -1 and 0, for the whole path. Any folder held before
  // is closed, so what was to be opened within it must have been.
  int Dossier(const std::string& chemin, std::size_t& nom);
  // Whether chemin would be opened within the folder held now.
  bool DansLeDossierTenu(const std::string& chemin) const;

private:
  void Fermer();

  std::string FDossier;  // ending with its separator; its descriptor FFd, -1 when it could not be opened
  int FFd = -1;
};
