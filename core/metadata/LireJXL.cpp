#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <brotli/decode.h>

#include "metadata/Boites.h"
#include "metadata/Conteneurs.h"
#include "metadata/Curseur.h"

namespace {

constexpr std::array<std::uint8_t, 12> kSignature = {0, 0, 0, 0x0C, 'J', 'X', 'L', ' ', 0x0D, 0x0A, 0x87, 0x0A};
constexpr std::uint32_t kExif = TypeBoite("Exif");
constexpr std::uint32_t kXml = TypeBoite("xml ");
constexpr std::uint32_t kBrob = TypeBoite("brob");
constexpr std::uint64_t kTailleTypeInterieur = 4;
// A metadata box decompresses to far less; a larger output is refused, not cut.
constexpr std::size_t kTailleDecompresseeMax = 4 * 1024 * 1024;
// The output of all the boxes of one file: the reading ends at the box that would go past
// it, so that no count of boxes makes a file cost more.
constexpr std::uint64_t kDecompressesParFichierMax = 8 * 1024 * 1024;
constexpr std::size_t kTailleMorceau = 64 * 1024;

struct Decodeur {
  BrotliDecoderState* etat = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  ~Decodeur() {
    if (etat != nullptr) BrotliDecoderDestroyInstance(etat);
  }
  Decodeur() = default;
  Decodeur(const Decodeur&) = delete;
  Decodeur& operator=(const Decodeur&) = delete;
};

// The Brotli stream of a brob box, read from the file by pieces; nothing when it is broken,
// unfinished or decompresses beyond the bound. Its output is taken from the file's budget;
// epuise tells that it would have gone past it.
std::optional<std::string> Decompresser(Curseur flux, std::uint64_t& budget, bool& epuise) {
  Decodeur decodeur;
  if (decodeur.etat == nullptr) return std::nullopt;
  std::string sortie;
  std::array<std::uint8_t, kTailleMorceau> tampon{};
  std::uint64_t restant = flux.Restant();
  std::size_t disponible = 0;
  const std::uint8_t* entree = tampon.data();
  for (;;) {
    std::size_t sortieDisponible = 0;
    const BrotliDecoderResult resultat =
        BrotliDecoderDecompressStream(decodeur.etat, &disponible, &entree, &sortieDisponible, nullptr, nullptr);
    std::size_t produits = 0;
    const std::uint8_t* produit = BrotliDecoderTakeOutput(decodeur.etat, &produits);
    if (produits > budget) {
      epuise = true;
      return std::nullopt;
    }
    budget -= produits;
    if (produits > kTailleDecompresseeMax - sortie.size()) return std::nullopt;
    sortie.append(reinterpret_cast<const char*>(produit), produits);
    if (resultat == BROTLI_DECODER_RESULT_SUCCESS) break;
    if (resultat == BROTLI_DECODER_RESULT_ERROR) return std::nullopt;
    if (resultat == BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT) {
      // the stream claims more than the box holds
      if (restant == 0) return std::nullopt;
      disponible = static_cast<std::size_t>(std::min<std::uint64_t>(restant, tampon.size()));
      if (!flux.Lire(disponible, tampon.data())) return std::nullopt;
      restant -= disponible;
      entree = tampon.data();
    }
  }
  return sortie;
}

MetadonneesConteneur Lire(SourceOctets& fichier) {
  MetadonneesConteneur resultat;
  Curseur c(fichier);
  std::array<std::uint8_t, 12> signature{};
  // a bare codestream (FF 0A) has no box to hold metadata
  if (!c.Lire(signature.size(), signature.data()) || signature != kSignature) return resultat;
  unsigned budget = ParcoursBoites::kBoitesMax;
  std::uint64_t budgetDecompresses = kDecompressesParFichierMax;
  bool epuise = false;
  ParcoursBoites parcours(c.Sous(signature.size(), c.Taille() - signature.size()), FormeBoites::kISOBMFF, budget);
  Boite b;
  while (parcours.Suivante(b) && (resultat.tiff.empty() || !resultat.xmp)) {
    std::uint32_t type = b.type;
    BlocMetadonnees contenu{b.contenu, b.taille, {}};
    if (type == kBrob) {
      if (b.taille < kTailleTypeInterieur) continue;
      Curseur interieur = parcours.Contenu(b);
      type = interieur.U32BE();
      if (interieur.Echec()) break;
      if ((type == kExif && resultat.tiff.empty()) || (type == kXml && !resultat.xmp)) {
        std::optional<std::string> octets = Decompresser(interieur, budgetDecompresses, epuise);
        if (epuise) break;
        if (!octets) continue;
        contenu = BlocMetadonnees{0, octets->size(), std::move(octets)};
      }
    }
    if (type == kExif && resultat.tiff.empty()) {
      if (auto tiff = TIFFDeExif(fichier, std::move(contenu))) resultat.tiff.push_back(std::move(*tiff));
    } else if (type == kXml && !resultat.xmp) {
      resultat.xmp = std::move(contenu);
    }
  }
  return resultat;
}

}  // namespace

MetadonneesConteneur LireJXL(SourceOctets& fichier) {
  try {
    return Lire(fichier);
  } catch (const std::exception&) {
    // out of memory for a decompressed box: nothing found, as at a read failure
    return {};
  }
}
