#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <zlib.h>

#include "metadata/Boites.h"
#include "metadata/Conteneurs.h"
#include "metadata/Curseur.h"

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::uint32_t kExif = TypeBoite("eXIf");
constexpr std::uint32_t kItxt = TypeBoite("iTXt");
constexpr std::uint32_t kText = TypeBoite("tEXt");
constexpr std::uint32_t kZtxt = TypeBoite("zTXt");
constexpr std::uint32_t kIend = TypeBoite("IEND");
constexpr std::string_view kMotCleXMP = "XML:com.adobe.xmp";
// Image editors keep the EXIF and IPTC data in text chunks, as "raw profiles": a line with
// the profile's name, a line with its length, then its bytes in hexadecimal.
constexpr std::string_view kProfilExif = "Raw profile type exif";
constexpr std::string_view kProfilAPP1 = "Raw profile type APP1";
constexpr std::string_view kProfilIPTC = "Raw profile type iptc";
// The format caps a chunk's length at 2^31 - 1.
constexpr std::uint32_t kLongueurMax = 0x7FFFFFFF;
// A large image comes in many data chunks: the walk to an eXIf after them takes at most this
// many.
constexpr unsigned kChunksMax = 65536;
// The head of a text chunk before its text: keyword, flags, language, translated keyword.
constexpr std::size_t kTeteITXtMax = 1024;
// A metadata text inflates to far less; a larger output is refused, not cut. A text chunk
// stored as it is has the same bound.
constexpr std::size_t kTailleTexteMax = 4 * 1024 * 1024;
// The output of all the text chunks of one file: the reading ends at the chunk that would go
// past it, so that no count of chunks makes a file cost more.
constexpr std::uint64_t kTextesParFichierMax = 8 * 1024 * 1024;
constexpr std::size_t kTailleMorceau = 64 * 1024;

struct Inflateur {
  z_stream flux{};
  bool pret = inflateInit(&flux) == Z_OK;
  ~Inflateur() {
    if (pret) inflateEnd(&flux);
  }
  Inflateur() = default;
  Inflateur(const Inflateur&) = delete;
  Inflateur& operator=(const Inflateur&) = delete;
};

// The zlib stream that fills the rest of the cursor's box, read by pieces; nothing when it is
// broken, unfinished or inflates beyond the bound. Its output is taken from the file's budget;
// epuise tells that it would have gone past it.
std::optional<std::string> Inflater(Curseur flux, std::uint64_t& budget, bool& epuise) {
  Inflateur inflateur;
  if (!inflateur.pret) return std::nullopt;
  z_stream& z = inflateur.flux;
  std::string sortie;
  std::array<std::uint8_t, kTailleMorceau> entree{};
  std::array<std::uint8_t, kTailleMorceau> morceau{};
  std::uint64_t restant = flux.Restant();
  for (;;) {
    if (z.avail_in == 0 && restant > 0) {
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(restant, entree.size()));
      if (!flux.Lire(n, entree.data())) return std::nullopt;
      restant -= n;
      z.next_in = entree.data();
      z.avail_in = static_cast<uInt>(n);
    }
    z.next_out = morceau.data();
    z.avail_out = static_cast<uInt>(morceau.size());
    const int resultat = inflate(&z, Z_NO_FLUSH);
    if (resultat != Z_OK && resultat != Z_STREAM_END && resultat != Z_BUF_ERROR) return std::nullopt;
    const std::size_t produits = morceau.size() - z.avail_out;
    if (produits > budget) {
      epuise = true;
      return std::nullopt;
    }
    budget -= produits;
    if (produits > kTailleTexteMax - sortie.size()) return std::nullopt;
    sortie.append(reinterpret_cast<const char*>(morceau.data()), produits);
    if (resultat == Z_STREAM_END) return sortie;
    // no progress without more input: the stream claims more than the chunk holds
    if (resultat == Z_BUF_ERROR && restant == 0) return std::nullopt;
  }
}

// A text chunk: its keyword, and where its text begins and whether it is compressed.
struct TexteChunk {
  std::string motCle;
  std::uint64_t debutTexte = 0;  // from the chunk's content
  bool compresse = false;
};

// The head of a tEXt, zTXt or iTXt chunk; nothing when it is not one or is malformed.
std::optional<TexteChunk> LireTete(Curseur c, std::uint32_t type, std::uint64_t taille) {
  const std::string tete = c.Octets(std::min<std::uint64_t>(taille, kTeteITXtMax));
  if (c.Echec()) return std::nullopt;
  std::size_t p = tete.find('\0');
  if (p == std::string::npos) return std::nullopt;
  TexteChunk t{tete.substr(0, p), p + 1, false};
  if (type == kText) return t;
  // compression flag (iTXt only), then method, which must be zlib's (0) for a compressed text
  const std::size_t drapeau = p + 1;
  const std::size_t methode = type == kItxt ? drapeau + 1 : drapeau;
  if (methode >= tete.size()) return std::nullopt;
  t.compresse = type == kZtxt || tete[drapeau] != 0;
  if (t.compresse && tete[methode] != 0) return std::nullopt;
  p = methode + 1;
  if (type == kItxt) {
    for (int texte = 0; texte < 2; ++texte) {  // language tag, translated keyword
      const std::size_t zero = tete.find('\0', p);
      if (zero == std::string::npos) return std::nullopt;
      p = zero + 1;
    }
  }
  t.debutTexte = p;
  return t;
}

int ValeurHexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The bytes of a raw profile: "\n", its name, "\n", blanks and its decimal length, "\n", then
// as many bytes in hexadecimal, split into lines. Nothing when the text says fewer or holds
// anything else.
std::optional<std::string> OctetsDuProfil(std::string_view texte) {
  std::size_t p = texte.find('\n', texte.starts_with('\n') ? 1 : 0);
  if (p == std::string_view::npos) return std::nullopt;
  ++p;
  while (p < texte.size() && texte[p] == ' ') ++p;
  std::uint64_t longueur = 0;
  const std::size_t chiffres = p;
  for (; p < texte.size() && texte[p] >= '0' && texte[p] <= '9'; ++p) {
    longueur = longueur * 10 + static_cast<std::uint64_t>(texte[p] - '0');
    // two digits a byte: a length beyond what the text holds is no profile
    if (longueur > texte.size() / 2) return std::nullopt;
  }
  if (p == chiffres) return std::nullopt;
  std::string octets;
  octets.reserve(static_cast<std::size_t>(longueur));
  int haut = -1;
  for (; p < texte.size() && octets.size() < longueur; ++p) {
    const char c = texte[p];
    if (c == '\n' || c == '\r' || c == ' ') continue;
    const int v = ValeurHexa(c);
    if (v < 0) return std::nullopt;
    if (haut < 0) {
      haut = v;
    } else {
      octets.push_back(static_cast<char>(haut << 4 | v));
      haut = -1;
    }
  }
  if (octets.size() != longueur) return std::nullopt;
  return octets;
}

// What the text chunks hold, met in the walk: eXIf passes before a raw EXIF profile.
struct Textes {
  std::optional<BlocMetadonnees> exif;
  std::uint64_t budget = kTextesParFichierMax;
  bool epuise = false;
};

// The text of a chunk whose head was read: in place when stored as it is, else inflated.
std::optional<BlocMetadonnees> TexteDuChunk(const Curseur& contenu, const Boite& b, const TexteChunk& t,
                                            Textes& textes) {
  if (t.debutTexte > b.taille) return std::nullopt;
  const std::uint64_t taille = b.taille - t.debutTexte;
  if (!t.compresse) {
    if (taille > kTailleTexteMax) return std::nullopt;
    return BlocMetadonnees{b.contenu + t.debutTexte, taille, {}};
  }
  std::optional<std::string> octets =
      Inflater(contenu.Sous(b.contenu + t.debutTexte, taille), textes.budget, textes.epuise);
  if (!octets) return std::nullopt;
  return BlocMetadonnees{0, octets->size(), std::move(octets)};
}

// A raw profile's bytes, from the text of its chunk. A text read as it stands counts against
// the budget as an inflated one does.
std::optional<BlocMetadonnees> Profil(SourceOctets& fichier, const std::optional<BlocMetadonnees>& texte,
                                      Textes& textes) {
  if (!texte) return std::nullopt;
  if (!texte->octets) {
    if (texte->taille > textes.budget) {
      textes.epuise = true;
      return std::nullopt;
    }
    textes.budget -= texte->taille;
  }
  const std::optional<std::string> octets = OctetsDuBloc(fichier, *texte, kTailleTexteMax);
  if (!octets) return std::nullopt;
  std::optional<std::string> profil = OctetsDuProfil(*octets);
  if (!profil) return std::nullopt;
  return BlocMetadonnees{0, profil->size(), std::move(profil)};
}

void LireChunkTexte(SourceOctets& fichier, const Curseur& contenu, const Boite& b, MetadonneesConteneur& resultat,
                    Textes& textes) {
  const std::optional<TexteChunk> t = LireTete(contenu, b.type, b.taille);
  if (!t) return;
  if (b.type == kItxt && t->motCle == kMotCleXMP) {
    if (!resultat.xmp) resultat.xmp = TexteDuChunk(contenu, b, *t, textes);
  } else if (b.type != kItxt && (t->motCle == kProfilExif || t->motCle == kProfilAPP1)) {
    if (!textes.exif && resultat.tiff.empty()) {
      if (auto exif = Profil(fichier, TexteDuChunk(contenu, b, *t, textes), textes)) {
        textes.exif = SansPrefixeExif(fichier, std::move(*exif));
      }
    }
  } else if (b.type != kItxt && t->motCle == kProfilIPTC) {
    if (!resultat.iptc) resultat.iptc = Profil(fichier, TexteDuChunk(contenu, b, *t, textes), textes);
  }
}

MetadonneesConteneur Lire(SourceOctets& fichier) {
  MetadonneesConteneur resultat;
  Curseur c(fichier);
  std::array<std::uint8_t, 8> signature{};
  if (!c.Lire(signature.size(), signature.data()) || signature != kSignature) return resultat;
  unsigned budget = kChunksMax;
  ParcoursBoites parcours(c.Sous(signature.size(), c.Taille() - signature.size()), FormeBoites::kPNG, budget);
  Textes textes;
  Boite b;
  while (parcours.Suivante(b)) {
    if (b.taille > kLongueurMax || b.type == kIend) break;
    if (b.type == kExif && resultat.tiff.empty()) {
      resultat.tiff.push_back(SansPrefixeExif(fichier, BlocMetadonnees{b.contenu, b.taille, {}}));
    } else if (b.type == kItxt || b.type == kText || b.type == kZtxt) {
      const Curseur contenu = parcours.Contenu(b);
      LireChunkTexte(fichier, contenu, b, resultat, textes);
      if (textes.epuise) break;
    }
    if (!resultat.tiff.empty() && resultat.xmp) break;
  }
  if (resultat.tiff.empty() && textes.exif) resultat.tiff.push_back(std::move(*textes.exif));
  return resultat;
}

}  // namespace

MetadonneesConteneur LirePNG(SourceOctets& fichier) {
  try {
    return Lire(fichier);
  } catch (const std::exception&) {
    // out of memory for an inflated text: nothing found, as at a read failure
    return {};
  }
}
