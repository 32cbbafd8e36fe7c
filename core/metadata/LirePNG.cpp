#include <array>
#include <cstdint>
#include <string>

#include "metadata/Boites.h"
#include "metadata/Conteneurs.h"
#include "metadata/Curseur.h"

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::uint32_t kExif = TypeBoite("eXIf");
constexpr std::uint32_t kItxt = TypeBoite("iTXt");
constexpr std::uint32_t kIend = TypeBoite("IEND");
constexpr std::string_view kMotCleXMP = "XML:com.adobe.xmp";
// The format caps a chunk's length at 2^31 - 1.
constexpr std::uint32_t kLongueurMax = 0x7FFFFFFF;
// A large image comes in many data chunks: the walk to an eXIf after them takes at most this
// many.
constexpr unsigned kChunksMax = 65536;
// The head of an iTXt chunk before its text: keyword, flags, language, translated keyword.
constexpr std::size_t kTeteITXtMax = 1024;

// The text of an uncompressed iTXt chunk whose keyword is the XMP one, as a range of the file.
std::optional<BlocMetadonnees> XMPDeITXt(Curseur c, std::uint64_t contenu, std::uint64_t taille) {
  std::string tete;
  const std::uint64_t lus = std::min<std::uint64_t>(taille, kTeteITXtMax);
  tete = c.Octets(lus);
  if (c.Echec()) return std::nullopt;
  std::size_t p = tete.find('\0');
  if (p == std::string::npos || std::string_view(tete).substr(0, p) != kMotCleXMP) return std::nullopt;
  // compression flag, then method: a compressed packet is not read
  if (p + 2 >= tete.size() || tete[p + 1] != 0) return std::nullopt;
  p += 3;
  for (int texte = 0; texte < 2; ++texte) {  // language tag, translated keyword
    const std::size_t zero = tete.find('\0', p);
    if (zero == std::string::npos) return std::nullopt;
    p = zero + 1;
  }
  return BlocMetadonnees{contenu + p, taille - p, {}};
}

}  // namespace

MetadonneesConteneur LirePNG(SourceOctets& fichier) {
  MetadonneesConteneur resultat;
  Curseur c(fichier);
  std::array<std::uint8_t, 8> signature{};
  if (!c.Lire(signature.size(), signature.data()) || signature != kSignature) return resultat;
  unsigned budget = kChunksMax;
  ParcoursBoites parcours(c.Sous(signature.size(), c.Taille() - signature.size()), FormeBoites::kPNG, budget);
  Boite b;
  while (parcours.Suivante(b)) {
    if (b.taille > kLongueurMax || b.type == kIend) break;
    if (b.type == kExif && resultat.tiff.empty()) {
      resultat.tiff.push_back(SansPrefixeExif(fichier, BlocMetadonnees{b.contenu, b.taille, {}}));
    } else if (b.type == kItxt && !resultat.xmp) {
      resultat.xmp = XMPDeITXt(parcours.Contenu(b), b.contenu, b.taille);
    }
    if (!resultat.tiff.empty() && resultat.xmp) break;
  }
  return resultat;
}
