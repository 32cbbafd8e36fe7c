#include "report/LecteurMetadonnees.h"

#include "io/ContexteLecture.h"
#include "io/SourceFichier.h"
#include "metadata/LireIPTC.h"
#include "metadata/LireImage.h"
#include "metadata/LireRecents.h"
#include "metadata/SourceOctets.h"
#include "metadata/TypeParContenu.h"

void LireMetadonnees(const std::string& chemin, SourceOctets& fichier, TEnrImage& enr,
                     const TReglagesRegionaux& reglages, const TOptionsLecture& options) {
  enr.erreurAnnexe = 0;
  enr.annexeIllisible.clear();
  ConteneurLu conteneur;
  LireImage(chemin, fichier, enr, reglages, options, conteneur);
  LireIPTC(fichier, enr);
  if (options.formatsRecents && !enr.bIPTC) LireIPTCAutresSources(chemin, fichier, enr, conteneur, options.voisins);
}

namespace {

// The image and the files beside it, opened and read with the reading thread's context.
void LireFichier(const std::string& chemin, TContexteLecture& contexte, TEnrImage& enr,
                 const TReglagesRegionaux& reglages, TOptionsLecture options) {
  // one opening, whose head holds the EXIF and IPTC segments of nearly every file, serves
  // both readings
  SourceFichier fichier(chemin, contexte);
  TVoisinsDuContexte voisins(contexte);
  options.voisins = &voisins;
  LireMetadonnees(chemin, fichier, enr, reglages, options);
  enr.erreurLecture = fichier.Erreur();
}

}  // namespace

LecteurImage LecteurMetadonnees(const TReglagesRegionaux& reglages, const TOptionsLecture& options) {
  return [reglages, options](const std::string& chemin, TEnrImage& enr) {
    if (TContexteLecture* contexte = TContexteLecture::DuFil()) {
      LireFichier(chemin, *contexte, enr, reglages, options);
    } else {
      // outside the reading engine (a file read alone): as the first file of a thread
      TContexteLecture seul;
      LireFichier(chemin, seul, enr, reglages, options);
    }
  };
}

void LireMetadonneesEnMemoire(std::span<const std::uint8_t> octets, TEnrImage& enr, const TReglagesRegionaux& reglages,
                              const TOptionsLecture& options) {
  SourceMemoire source(octets);
  // the readers pick their way by the name's extension alone: the extension is name enough
  const std::string nom(ExtensionDuContenu(octets));
  TOptionsLecture seul = options;
  seul.voisins = nullptr;
  LireMetadonnees(nom, source, enr, reglages, seul);
  enr.erreurLecture = 0;
}
