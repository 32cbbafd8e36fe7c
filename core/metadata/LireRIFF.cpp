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
constexpr bool kLittleEndian = false;
// A WebP file holds a handful of chunks; an animation one per frame.
constexpr unsigned kChunksMax = 65536;

}  // namespace

MetadonneesConteneur LireRIFF(SourceOctets& fichier) {
  MetadonneesConteneur resultat;
  Curseur c(fichier);
  const std::uint32_t riff = c.U32(true);
  const std::uint32_t tailleRiff = c.U32(kLittleEndian);
  const std::uint32_t forme = c.U32(true);
  if (c.Echec() || riff != kRiff || forme != kWebp) return resultat;
  // the chunks lie inside the RIFF size, and inside the file when it is cut short
  const std::uint64_t fin = std::min<std::uint64_t>(std::uint64_t{tailleRiff} + kTailleTeteChunk, c.Taille());
  std::uint64_t position = kTailleEntete;
  for (unsigned n = 0; n < kChunksMax && position <= fin && fin - position >= kTailleTeteChunk; ++n) {
    c.Aller(position);
    const std::uint32_t type = c.U32(true);
    const std::uint64_t taille = c.U32(kLittleEndian);
    if (c.Echec() || taille > fin - position - kTailleTeteChunk) break;
    const std::uint64_t contenu = position + kTailleTeteChunk;
    if (type == kExif && resultat.tiff.empty()) {
      resultat.tiff.push_back(SansPrefixeExif(fichier, BlocMetadonnees{contenu, taille, {}}));
    } else if (type == kXmp && !resultat.xmp) {
      resultat.xmp = BlocMetadonnees{contenu, taille, {}};
    }
    // a chunk of odd size is followed by one byte of padding
    position = contenu + taille + (taille & 1);
  }
  return resultat;
}
