#include <cstdint>

#include "metadata/Boites.h"
#include "metadata/Conteneurs.h"
#include "metadata/Curseur.h"

namespace {

constexpr std::uint32_t kRiff = TypeBoite("RIFF");
constexpr std::uint32_t kWebp = TypeBoite("WEBP");
constexpr std::uint32_t kExif = TypeBoite("EXIF");
constexpr std::uint32_t kXmp = TypeBoite("XMP ");
constexpr std::uint64_t kTailleEntete = 12;
constexpr std::uint64_t kTailleTeteChunk = 8;
// A WebP file holds a handful of chunks; an animation one per frame.
constexpr unsigned kChunksMax = 65536;

}  // namespace

MetadonneesConteneur LireRIFF(SourceOctets& fichier) {
  MetadonneesConteneur resultat;
  Curseur c(fichier);
  const std::uint32_t riff = c.U32BE();
  const std::uint32_t tailleRiff = c.U32LE();
  const std::uint32_t forme = c.U32BE();
  if (c.Echec() || riff != kRiff || forme != kWebp) return resultat;
  // the chunks lie inside the RIFF size, and inside the file when it is cut short
  const std::uint64_t fin = std::min<std::uint64_t>(std::uint64_t{tailleRiff} + kTailleTeteChunk, c.Taille());
  Curseur chunks = c.Sous(0, fin);
  chunks.Aller(kTailleEntete);
  unsigned budget = kChunksMax;
  ParcoursBoites parcours(chunks, FormeBoites::kRIFF, budget);
  Boite b;
  while (parcours.Suivante(b)) {
    const BlocMetadonnees contenu{b.contenu, b.taille, {}};
    if (b.type == kExif && resultat.tiff.empty()) {
      resultat.tiff.push_back(SansPrefixeExif(fichier, contenu));
    } else if (b.type == kXmp && !resultat.xmp) {
      resultat.xmp = contenu;
    }
  }
  return resultat;
}
