/*
 * Writes hint texts as seeds for the markup parser, from well-formed tags to broken ones.
 */
#include "Graines.h"

#include <string>

void EcrireGrainesBalisage(const std::filesystem::path& dossier) {
  const std::filesystem::path d = dossier / "fuzz_balisage";
  const auto graine = [&](const std::string& nom, const std::string& texte) {
    EcrireGraine(d, nom, Octets().Texte(texte));
  };
  graine("groupe.txt", "Ajouter toutes les données <SG>EXIF</SG/>");
  graine("chemin.txt", "/home/moi/Photos/2004/");
  graine("placements.txt", "<CG>centre</CG/> <PT>titre</PT/>\r\n<LS>-</LS/>\n<LG>=</LG/> <xS>a</xS/>b");
  // The tag name starts with a two-byte UTF-8 letter: cutting it after one byte would make
  // fuzz_balisage abort.
  graine("malformes.txt", "a > <SG>b</SG/>\r<PG>ouvert\n<SG>x</SG/b/> <\xC3\xA9G>\xC3\xA9t\xC3\xA9</\xC3\xA9G/>");
}
