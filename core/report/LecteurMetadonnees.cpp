#include "report/LecteurMetadonnees.h"

#include "metadata/LireIPTC.h"
#include "metadata/LireImage.h"
#include "metadata/LireRecents.h"
#include "metadata/SourceOctets.h"

LecteurImage LecteurMetadonnees(const TReglagesRegionaux& reglages, const TOptionsLecture& options) {
  return [reglages, options](const std::string& chemin, TEnrImage& enr) {
    // one opening, whose head holds the EXIF and IPTC segments of nearly every file, serves
    // both readings
    SourceFichier fichier(chemin);
    enr.erreurAnnexe = 0;
    enr.annexeIllisible.clear();
    LireImage(chemin, fichier, enr, reglages, options);
    LireIPTC(fichier, enr);
    if (options.formatsRecents && !enr.bIPTC) LireIPTCAutresSources(chemin, fichier, enr);
    enr.erreurLecture = fichier.Erreur();
  };
}
