#include <array>
#include <cstdint>
#include <exception>
#include <string>

#include "metadata/Boites.h"
#include "metadata/Conteneurs.h"
#include "metadata/Curseur.h"

namespace {

constexpr std::uint32_t kMeta = TypeBoite("meta");
constexpr std::uint32_t kIinf = TypeBoite("iinf");
constexpr std::uint32_t kInfe = TypeBoite("infe");
constexpr std::uint32_t kIloc = TypeBoite("iloc");
constexpr std::uint32_t kIdat = TypeBoite("idat");
constexpr std::uint32_t kMoov = TypeBoite("moov");
constexpr std::uint32_t kUuid = TypeBoite("uuid");
constexpr std::uint32_t kCmt1 = TypeBoite("CMT1");
constexpr std::uint32_t kCmt2 = TypeBoite("CMT2");
constexpr std::uint32_t kCmt3 = TypeBoite("CMT3");
constexpr std::uint32_t kTypeExif = TypeBoite("Exif");
constexpr std::uint32_t kTypeMime = TypeBoite("mime");
constexpr std::string_view kMimeXMP = "application/rdf+xml";

using Uuid = std::array<std::uint8_t, 16>;
// Canon's box of CR3 metadata, and the box of an XMP packet.
constexpr Uuid kUuidCanon = {0x85, 0xc0, 0xb6, 0x87, 0x82, 0x0f, 0x11, 0xe0,
                             0x81, 0x11, 0xf4, 0xce, 0x46, 0x2b, 0x6a, 0x48};
constexpr Uuid kUuidXMP = {0xbe, 0x7a, 0xcf, 0xcb, 0x97, 0xa9, 0x42, 0xe8,
                           0x9c, 0x71, 0x99, 0x94, 0x91, 0xe3, 0xaf, 0xac};

constexpr std::uint64_t kTailleVersionFlags = 4;
// The names of an item are short texts; a longer one is not read to its end.
constexpr std::size_t kTailleNomMax = 256;
// Items and extents of one file: far more than a sound file holds. The items are counted
// over all the boxes that list them; only those of the Exif and XMP items are kept.
constexpr std::uint32_t kItemsMax = 4096;
constexpr std::uint32_t kExtentsMax = 16;
// An item in several pieces is joined in memory, within this size.
constexpr std::uint64_t kTailleItemJointMax = 16 * 1024 * 1024;
constexpr unsigned kConstructionFichier = 0;
constexpr unsigned kConstructionIdat = 1;
// meta inside moov (QuickTime) or the Canon box inside moov: no deeper box is looked into
constexpr int kProfondeurMax = 3;

struct Extent {
  std::uint64_t offset = 0;
  std::uint64_t longueur = 0;
};

struct Localisation {
  unsigned construction = kConstructionFichier;
  std::uint64_t base = 0;
  std::vector<Extent> extents;
};

// An unsigned field of 0, 4 or 8 bytes, as iloc declares its sizes.
std::uint64_t LireTailleVariable(Curseur& c, unsigned taille) {
  if (taille == 4) return c.U32(true);
  if (taille == 8) return c.U64BE();
  return 0;
}

// A zero-ended text of at most kTailleNomMax bytes; the end of the box ends it too.
std::string LireTexteZero(Curseur& c) {
  std::string texte;
  for (;;) {
    const std::uint8_t o = c.U8();
    if (c.Echec() || o == 0 || texte.size() >= kTailleNomMax) break;
    texte.push_back(static_cast<char>(o));
  }
  return texte;
}

class LectureISOBMFF {
public:
  explicit LectureISOBMFF(SourceOctets& fichier) : FFichier(fichier), FC(fichier) {}

  MetadonneesConteneur Lire();

private:
  void ParcourirNiveau(const Curseur& niveau, int profondeur);
  void LireMeta(Curseur meta);
  void LireIinf(Curseur iinf);
  void LireInfe(Curseur infe);
  void LireIloc(Curseur iloc);
  void LireUuid(const Boite& uuid, Curseur contenu, int profondeur);
  const Localisation* LocalisationDe(std::uint32_t id) const;
  std::optional<BlocMetadonnees> BlocItem(std::uint32_t id) const;
  bool DansLeFichier(std::uint64_t debut, std::uint64_t taille) const {
    return debut <= FC.Taille() && taille <= FC.Taille() - debut;
  }

  SourceOctets& FFichier;
  Curseur FC;
  unsigned FBudget = ParcoursBoites::kBoitesMax;
  MetadonneesConteneur FResultat;
  std::uint32_t FItemsRestants = kItemsMax;
  std::optional<std::uint32_t> FItemExif;
  std::optional<std::uint32_t> FItemXMP;
  // of the Exif and XMP items only: two at most
  std::vector<std::pair<std::uint32_t, Localisation>> FLocalisations;
  std::optional<Boite> FIdat;
};

MetadonneesConteneur LectureISOBMFF::Lire() {
  ParcourirNiveau(FC.Sous(0, FC.Taille()), 0);
  if (FItemExif) {
    if (auto bloc = BlocItem(*FItemExif)) {
      if (auto tiff = TIFFDeExif(FFichier, std::move(*bloc))) FResultat.tiff.push_back(std::move(*tiff));
    }
  }
  if (FItemXMP && !FResultat.xmp) FResultat.xmp = BlocItem(*FItemXMP);
  return std::move(FResultat);
}

void LectureISOBMFF::ParcourirNiveau(const Curseur& niveau, int profondeur) {
  ParcoursBoites parcours(niveau, FormeBoites::kISOBMFF, FBudget);
  Boite b;
  while (parcours.Suivante(b)) {
    if (b.type == kMeta && !FItemExif && !FItemXMP) {
      LireMeta(parcours.Contenu(b));
    } else if (b.type == kMoov && profondeur + 1 < kProfondeurMax) {
      ParcourirNiveau(parcours.Contenu(b), profondeur + 1);
    } else if (b.type == kUuid) {
      LireUuid(b, parcours.Contenu(b), profondeur);
    } else if (profondeur > 0 && (b.type == kCmt1 || b.type == kCmt2)) {
      // the main directory comes first, wherever the file puts it
      BlocMetadonnees bloc{b.contenu, b.taille, {}};
      if (b.type == kCmt1) {
        FResultat.tiff.insert(FResultat.tiff.begin(), bloc);
      } else {
        FResultat.tiff.push_back(bloc);
      }
    } else if (profondeur > 0 && b.type == kCmt3) {
      FResultat.noteCanon = BlocMetadonnees{b.contenu, b.taille, {}};
    }
  }
}

void LectureISOBMFF::LireUuid(const Boite& uuid, Curseur contenu, int profondeur) {
  Uuid id{};
  if (!contenu.Lire(id.size(), id.data())) return;
  if (id == kUuidCanon && profondeur + 1 < kProfondeurMax && FResultat.tiff.empty()) {
    ParcourirNiveau(contenu, profondeur + 1);
  } else if (id == kUuidXMP && !FResultat.xmp) {
    FResultat.xmp = BlocMetadonnees{uuid.contenu + id.size(), uuid.taille - id.size(), {}};
  }
}

void LectureISOBMFF::LireMeta(Curseur meta) {
  meta.Sauter(kTailleVersionFlags);
  if (meta.Echec()) return;
  ParcoursBoites parcours(meta, FormeBoites::kISOBMFF, FBudget);
  Boite b;
  // a meta box holds one iloc, which may come before the iinf that names the items it places
  std::optional<Curseur> iloc;
  while (parcours.Suivante(b)) {
    if (b.type == kIinf) {
      LireIinf(parcours.Contenu(b));
    } else if (b.type == kIloc && !iloc) {
      iloc.emplace(parcours.Contenu(b));
    } else if (b.type == kIdat) {
      FIdat = b;
    }
  }
  if (iloc && (FItemExif || FItemXMP)) LireIloc(*iloc);
}

void LectureISOBMFF::LireIinf(Curseur iinf) {
  const std::uint8_t version = iinf.U8();
  iinf.Sauter(3);
  const std::uint32_t nombre = version == 0 ? iinf.U16BE() : iinf.U32BE();
  if (iinf.Echec()) return;
  ParcoursBoites parcours(iinf, FormeBoites::kISOBMFF, FBudget);
  Boite b;
  for (std::uint32_t i = 0; i < nombre && i < kItemsMax && parcours.Suivante(b);) {
    if (b.type != kInfe) continue;
    ++i;
    LireInfe(parcours.Contenu(b));
  }
}

// Only versions 2 and 3 give an item's type; older ones describe no Exif item.
void LectureISOBMFF::LireInfe(Curseur infe) {
  const std::uint8_t version = infe.U8();
  infe.Sauter(3);
  if (version < 2) return;
  const std::uint32_t id = version == 2 ? infe.U16BE() : infe.U32BE();
  infe.U16BE();  // protection index
  const std::uint32_t type = infe.U32BE();
  if (infe.Echec()) return;
  if (type == kTypeExif) {
    if (!FItemExif) FItemExif = id;
  } else if (type == kTypeMime) {
    LireTexteZero(infe);  // the item's name
    if (LireTexteZero(infe) == kMimeXMP && !FItemXMP) FItemXMP = id;
  }
}

void LectureISOBMFF::LireIloc(Curseur iloc) {
  const std::uint8_t version = iloc.U8();
  iloc.Sauter(3);
  const std::uint8_t tailles = iloc.U8();
  const std::uint8_t tailles2 = iloc.U8();
  const unsigned tailleOffset = tailles >> 4;
  const unsigned tailleLongueur = tailles & 0x0F;
  const unsigned tailleBase = tailles2 >> 4;
  const unsigned tailleIndex = version == 1 || version == 2 ? tailles2 & 0x0F : 0;
  // the format allows only these sizes; an extent of no bytes at all would let a count
  // from the file spin the walk without reading anything
  const auto valide = [](unsigned t) { return t == 0 || t == 4 || t == 8; };
  if (!valide(tailleOffset) || !valide(tailleLongueur) || !valide(tailleBase) || !valide(tailleIndex)) return;
  const bool extentsVides = tailleOffset + tailleLongueur + tailleIndex == 0;
  const std::uint32_t nombre = version < 2 ? iloc.U16BE() : iloc.U32BE();
  for (std::uint32_t i = 0; i < nombre && FItemsRestants > 0 && iloc.Ok(); ++i) {
    --FItemsRestants;
    const std::uint32_t id = version < 2 ? iloc.U16BE() : iloc.U32BE();
    // the first place of an item counts
    const bool utile = (id == FItemExif || id == FItemXMP) && LocalisationDe(id) == nullptr;
    Localisation loc;
    if (version == 1 || version == 2) loc.construction = iloc.U16BE() & 0x0F;
    iloc.U16BE();  // data reference index
    loc.base = LireTailleVariable(iloc, tailleBase);
    const std::uint16_t nbExtents = extentsVides ? std::min<std::uint16_t>(iloc.U16BE(), 1) : iloc.U16BE();
    for (std::uint16_t e = 0; e < nbExtents && iloc.Ok(); ++e) {
      LireTailleVariable(iloc, tailleIndex);
      Extent extent;
      extent.offset = LireTailleVariable(iloc, tailleOffset);
      extent.longueur = LireTailleVariable(iloc, tailleLongueur);
      if (utile && e < kExtentsMax) loc.extents.push_back(extent);
    }
    if (utile && iloc.Ok()) {
      FLocalisations.emplace_back(id, std::move(loc));
    }
  }
}

const Localisation* LectureISOBMFF::LocalisationDe(std::uint32_t id) const {
  for (const auto& [i, l] : FLocalisations) {
    if (i == id) return &l;
  }
  return nullptr;
}

std::optional<BlocMetadonnees> LectureISOBMFF::BlocItem(std::uint32_t id) const {
  const Localisation* loc = LocalisationDe(id);
  if (loc == nullptr || loc->extents.empty()) return std::nullopt;
  // where the offsets count from, and how far they may go
  std::uint64_t origine = 0;
  std::uint64_t etendue = FC.Taille();
  if (loc->construction == kConstructionIdat) {
    if (!FIdat) return std::nullopt;
    origine = FIdat->contenu;
    etendue = FIdat->taille;
  } else if (loc->construction != kConstructionFichier) {
    return std::nullopt;
  }
  std::vector<BlocMetadonnees> pieces;
  std::uint64_t total = 0;
  for (const Extent& e : loc->extents) {
    if (loc->base > etendue || e.offset > etendue - loc->base) return std::nullopt;
    const std::uint64_t debut = loc->base + e.offset;
    // a length of 0 is the rest of the data
    const std::uint64_t longueur = e.longueur == 0 ? etendue - debut : e.longueur;
    if (longueur > etendue - debut || !DansLeFichier(origine + debut, longueur)) return std::nullopt;
    pieces.push_back(BlocMetadonnees{origine + debut, longueur, {}});
    total += longueur;
  }
  if (pieces.size() == 1) return pieces.front();
  if (total > kTailleItemJointMax) return std::nullopt;
  std::string joint;
  for (const BlocMetadonnees& p : pieces) {
    const std::optional<std::string> octets = OctetsDuBloc(FFichier, p, kTailleItemJointMax);
    if (!octets) return std::nullopt;
    joint += *octets;
  }
  return BlocMetadonnees{0, joint.size(), std::move(joint)};
}

}  // namespace

MetadonneesConteneur LireISOBMFF(SourceOctets& fichier) {
  LectureISOBMFF lecture(fichier);
  try {
    return lecture.Lire();
  } catch (const std::exception&) {
    // out of memory for a joined item: nothing found, as at a read failure
    return {};
  }
}
