#include "report/LecteurMetadonnees.h"

#include "metadata/LireIPTC.h"
#include "metadata/LireImage.h"
#include "metadata/LireRecents.h"
#include "metadata/SourceOctets.h"

void LireMetadonnees(const std::string& chemin, SourceOctets& fichier, TEnrImage& enr,
                     const TReglagesRegionaux& reglages, const TOptionsLecture& options) {
  enr.erreurAnnexe = 0;
  enr.annexeIllisible.clear();
  ConteneurLu conteneur;
  LireImage(chemin, fichier, enr, reglages, options, conteneur);
  LireIPTC(fichier, enr);
  if (options.formatsRecents && !enr.bIPTC) LireIPTCAutresSources(chemin, fichier, enr, conteneur);
}

LecteurImage LecteurMetadonnees(const TReglagesRegionaux& reglages, const TOptionsLecture& options) {
  return [reglages, options](const std::string& chemin, TEnrImage& enr) {
    // one opening, whose head holds the EXIF and IPTC segments of nearly every file, serves
    // both readings
    SourceFichier fichier(chemin);
    LireMetadonnees(chemin, fichier, enr, reglages, options);
    enr.erreurLecture = fichier.Erreur();
  };
}
