#pragma once
// What the program reads of a container, on any bytes: its EXIF items through LireImage
// with the recent formats, then the IPTC items of its XMP packet and of its IPTC datasets.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "metadata/Conteneurs.h"
#include "metadata/LireImage.h"
#include "metadata/LireRecents.h"
#include "metadata/LireXMP.h"

inline void LireConteneur(const char* nom, MetadonneesConteneur (*lire)(SourceOctets&), const std::uint8_t* donnees,
                          std::size_t taille) {
  SourceMemoire source({donnees, taille});
  TEnrImage enr;
  LireImage(nom, source, enr, ReglagesFrancais(), TOptionsLecture{true});
  const MetadonneesConteneur conteneur = lire(source);
  if (conteneur.xmp) {
    if (const std::optional<std::string> paquet = OctetsDuBloc(source, *conteneur.xmp, 1 << 20)) LireXMP(*paquet, enr);
  }
  // the IPTC items as the program reads them: the datasets the container holds, then its packet
  ConteneurLu lu = conteneur;
  LireIPTCAutresSources(nom, source, enr, lu, false);
}
