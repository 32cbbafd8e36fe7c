#pragma once
// The file named by -o: a former report stays whole until the new one is complete.

#include <memory>
#include <ostream>
#include <string>
#include <system_error>

#include "SortieDescripteur.h"
#include "fichiers/RemplacementFichier.h"

// A regular file, or a new one, is replaced as a whole once the report is written, so an
// error or an interruption keeps the former one. A device or a pipe that exists (/dev/null,
// /dev/stdout, a fifo read by another program) cannot be replaced and is written in place.
// Until the replacement is done, a signal that ends the program removes the temporary file
// first.
class TSortieFichier {
public:
  explicit TSortieFichier(const std::string& chemin);
  ~TSortieFichier();
  TSortieFichier(const TSortieFichier&) = delete;
  TSortieFichier& operator=(const TSortieFichier&) = delete;

  // False when the file cannot be written: known before the work starts.
  bool Prete() const;
  std::ostream& Flux();
  // Ends the output; false when any write failed.
  bool Terminer();
  std::error_code Erreur() const;

private:
  std::unique_ptr<TRemplacementFichier> FRemplacement;
  int FFdDirect = -1;
  std::unique_ptr<TSortieDescripteur> FDirect;
  std::error_code FErreurDirecte;
};
