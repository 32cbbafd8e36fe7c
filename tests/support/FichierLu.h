#pragma once
// The readers over the file at a path, opened as the program opens a file alone (outside a
// report's reading threads), the files beside it looked for as the program looks for them.

#include <string>

#include "io/ContexteLecture.h"
#include "io/SourceFichier.h"
#include "metadata/LireCRW.h"
#include "metadata/LireEXIF.h"
#include "metadata/LireIPTC.h"
#include "metadata/LireImage.h"

inline void LireImageFichier(const std::string& chemin, TEnrImage& enr, const TReglagesRegionaux& reglages,
                             TOptionsLecture options = {}) {
  TContexteLecture contexte;
  SourceFichier fichier(chemin, contexte);
  TVoisinsDuContexte voisins(contexte);
  options.voisins = &voisins;
  LireImage(chemin, fichier, enr, reglages, options);
}

inline bool LireEXIFFichier(const std::string& chemin, std::int64_t debut, TEnrImage& enr,
                            const TReglagesRegionaux& reglages) {
  SourceFichier fichier(chemin);
  return LireEXIF(fichier, debut, enr, reglages);
}

inline void LireIPTCFichier(const std::string& chemin, TEnrImage& enr) {
  SourceFichier fichier(chemin);
  LireIPTC(fichier, enr);
}

inline bool LireCRWFichier(const std::string& chemin, TEnrImage& enr, const TReglagesRegionaux& reglages) {
  SourceFichier fichier(chemin);
  return LireCRW(fichier, enr, reglages);
}
