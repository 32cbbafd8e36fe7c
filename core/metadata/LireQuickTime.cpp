#include "metadata/LireQuickTime.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "metadata/Boites.h"
#include "metadata/Curseur.h"
#include "metadata/EXIFDuXMP.h"
#include "metadata/PentaxFilm.h"
#include "metadata/Texte.h"

namespace {

constexpr std::uint32_t kMoov = TypeBoite("moov");
constexpr std::uint32_t kMvhd = TypeBoite("mvhd");
constexpr std::uint32_t kMeta = TypeBoite("meta");
constexpr std::uint32_t kHdlr = TypeBoite("hdlr");
constexpr std::uint32_t kKeys = TypeBoite("keys");
constexpr std::uint32_t kIlst = TypeBoite("ilst");
constexpr std::uint32_t kData = TypeBoite("data");
constexpr std::uint32_t kMdta = TypeBoite("mdta");
constexpr std::uint32_t kUdta = TypeBoite("udta");
constexpr std::uint32_t kTags = TypeBoite("TAGS");
constexpr std::uint32_t kModeleUdta = TypeBoite("\xA9mod");

constexpr std::uint64_t kTailleVersionFlags = 4;
constexpr std::uint64_t kTailleTete = 8;

// The keys read, by their place in kCles.
enum ECle : std::size_t { kCleModele, kCleDate, kCleFocale35, kNbCles };
constexpr std::array<std::string_view, kNbCles> kCles = {
    "com.apple.quicktime.model",
    "com.apple.quicktime.creationdate",
    "com.apple.quicktime.camera.focal_length.35mm_equivalent",
};
// Far more keys than a camera writes: those after are not looked at.
constexpr std::uint32_t kClesMax = 4096;
// A longer name is none of the keys read.
constexpr std::uint64_t kTailleCleMax = 128;
// The values read are names, dates and numbers: a longer one is cut.
constexpr std::uint64_t kTailleValeurMax = 256;
// The types of a data box's value that are read.
constexpr std::uint32_t kTypeUtf8 = 1;
constexpr std::uint32_t kTypeEntierSigne = 21;
constexpr std::uint32_t kTypeEntierNonSigne = 22;

// At most kTailleValeurMax bytes of what is left of c, a character cut at the bound dropped.
std::optional<std::string> Texte(Curseur& c, std::uint64_t taille) {
  const bool coupe = taille > kTailleValeurMax;
  std::string texte = c.Octets(std::min(taille, kTailleValeurMax));
  if (c.Echec()) return std::nullopt;
  if (coupe) texte.resize(SansCaractereCoupe(texte).size());
  return texte;
}

// A big-endian integer of 1, 2, 4 or 8 bytes, in decimal.
std::optional<std::string> Entier(Curseur& c, std::uint64_t taille, bool signe) {
  if (taille != 1 && taille != 2 && taille != 4 && taille != 8) return std::nullopt;
  std::uint64_t n = 0;
  for (std::uint64_t i = 0; i < taille; ++i) n = n << 8 | c.U8();
  if (c.Echec()) return std::nullopt;
  const unsigned bits = static_cast<unsigned>(8 * taille);
  if (signe && bits < 64 && (n >> (bits - 1) & 1) != 0) n |= ~std::uint64_t{0} << bits;
  return signe ? std::to_string(static_cast<std::int64_t>(n)) : std::to_string(n);
}

// The value of a data box: its type, its locale, then the value; text and integers only.
std::optional<std::string> ValeurData(Curseur data) {
  const std::uint32_t type = data.U32BE();
  data.Sauter(4);  // the locale
  if (data.Echec()) return std::nullopt;
  const std::uint64_t taille = data.Restant();
  if (type == kTypeUtf8) return Texte(data, taille);
  if (type == kTypeEntierSigne || type == kTypeEntierNonSigne) return Entier(data, taille, type == kTypeEntierSigne);
  return std::nullopt;
}

// Seconds since 1904-01-01 as "YYYY-MM-DDThh:mm:ss"; none for 0, which says that the movie has
// no date, and past the year 9999.
std::optional<std::string> DateDepuis1904(std::uint64_t secondes) {
  using namespace std::chrono;
  constexpr sys_days kOrigine{year{1904} / January / 1};
  constexpr sys_days kFin{year{10000} / January / 1};
  constexpr auto kMax = static_cast<std::uint64_t>(duration_cast<seconds>(kFin - kOrigine).count());
  if (secondes == 0 || secondes >= kMax) return std::nullopt;
  const sys_seconds instant = kOrigine + seconds{static_cast<std::int64_t>(secondes)};
  const sys_days jour = floor<days>(instant);
  const year_month_day date{jour};
  const hh_mm_ss heure{instant - jour};
  std::array<char, 32> texte{};
  std::snprintf(texte.data(), texte.size(), "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(heure.hours().count()), static_cast<int>(heure.minutes().count()),
                static_cast<int>(heure.seconds().count()));
  return std::string(texte.data());
}

class LectureFilm {
public:
  explicit LectureFilm(SourceOctets& fichier) : FC(fichier) {}

  // False when the file has no moov box.
  bool Lire();
  void Ecrire(TEnrImage& enr, const TReglagesRegionaux& reglages) const;

private:
  void LireMoov(const Curseur& moov);
  void LireMvhd(Curseur mvhd);
  void LireMeta(Curseur meta);
  void LireKeys(Curseur keys);
  void LireIlst(const Curseur& ilst);
  void LireUdta(const Curseur& udta);
  std::optional<std::string> ValeurDansData(const Curseur& boite);
  std::optional<std::string> TexteUdta(const Curseur& texte);

  Curseur FC;
  unsigned FBudget = ParcoursBoites::kBoitesMax;
  // the first keys box alone names the keys
  bool FClesLues = false;
  // the place of each key read in the keys box, from 1; 0 when it is not listed
  std::array<std::uint32_t, kNbCles> FIndices{};
  std::array<std::optional<std::string>, kNbCles> FCles;
  std::optional<std::string> FModeleUdta;
  std::optional<std::string> FDateMvhd;
  ValeursEXIFDuXMP FReglagesPentax;
};

bool LectureFilm::Lire() {
  // the movie data lie in boxes beside moov, whose heads alone are read on the way
  ParcoursBoites parcours(FC.Sous(0, FC.Taille()), FormeBoites::kISOBMFF, FBudget);
  Boite b;
  while (parcours.Suivante(b)) {
    if (b.type == kMoov) {
      LireMoov(parcours.Contenu(b));
      return true;
    }
  }
  return false;
}

void LectureFilm::LireMoov(const Curseur& moov) {
  ParcoursBoites parcours(moov, FormeBoites::kISOBMFF, FBudget);
  Boite b;
  while (parcours.Suivante(b)) {
    if (b.type == kMvhd && !FDateMvhd) {
      LireMvhd(parcours.Contenu(b));
    } else if (b.type == kMeta) {
      LireMeta(parcours.Contenu(b));
    } else if (b.type == kUdta) {
      LireUdta(parcours.Contenu(b));
    }
  }
}

void LectureFilm::LireMvhd(Curseur mvhd) {
  const std::uint8_t version = mvhd.U8();
  mvhd.Sauter(3);
  const std::uint64_t creation = version == 1 ? mvhd.U64BE() : mvhd.U32BE();
  if (mvhd.Ok()) FDateMvhd = DateDepuis1904(creation);
}

void LectureFilm::LireMeta(Curseur meta) {
  // QuickTime's meta box has no version and flags, the ISO one has: the type of what follows
  // the first four bytes tells them apart
  Curseur tete = meta;
  tete.Sauter(4);
  const std::uint32_t type = tete.U32BE();
  if (type != kHdlr && type != kKeys && type != kIlst) meta.Sauter(kTailleVersionFlags);
  if (meta.Echec()) return;
  ParcoursBoites parcours(meta, FormeBoites::kISOBMFF, FBudget);
  Boite b;
  // ilst names its keys by their places in keys, which may follow it
  std::optional<Curseur> ilst;
  while (parcours.Suivante(b)) {
    if (b.type == kKeys && !FClesLues) {
      FClesLues = true;
      LireKeys(parcours.Contenu(b));
    } else if (b.type == kIlst && !ilst) {
      ilst.emplace(parcours.Contenu(b));
    }
  }
  if (ilst) LireIlst(*ilst);
}

void LectureFilm::LireKeys(Curseur keys) {
  keys.Sauter(kTailleVersionFlags);
  const std::uint32_t nombre = keys.U32BE();
  // each key takes 8 bytes at least: the box's size bounds them too
  for (std::uint32_t i = 1; i <= nombre && i <= kClesMax && keys.Ok(); ++i) {
    const std::uint32_t taille = keys.U32BE();
    const std::uint32_t espace = keys.U32BE();
    if (keys.Echec() || taille < kTailleTete) return;
    const std::uint64_t longueur = taille - kTailleTete;
    if (espace != kMdta || longueur > kTailleCleMax) {
      keys.Sauter(longueur);
      continue;
    }
    std::string tampon;
    const std::string_view nom = keys.Vue(longueur, tampon);
    for (std::size_t k = 0; k < kNbCles; ++k) {
      if (FIndices[k] == 0 && nom == kCles[k] && keys.Ok()) FIndices[k] = i;
    }
  }
}

void LectureFilm::LireIlst(const Curseur& ilst) {
  ParcoursBoites parcours(ilst, FormeBoites::kISOBMFF, FBudget);
  Boite b;
  while (parcours.Suivante(b)) {
    for (std::size_t k = 0; k < kNbCles; ++k) {
      if (b.type != 0 && b.type == FIndices[k] && !FCles[k]) FCles[k] = ValeurDansData(parcours.Contenu(b));
    }
  }
}

std::optional<std::string> LectureFilm::ValeurDansData(const Curseur& boite) {
  ParcoursBoites parcours(boite, FormeBoites::kISOBMFF, FBudget);
  Boite b;
  while (parcours.Suivante(b)) {
    if (b.type == kData) return ValeurData(parcours.Contenu(b));
  }
  return std::nullopt;
}

void LectureFilm::LireUdta(const Curseur& udta) {
  ParcoursBoites parcours(udta, FormeBoites::kISOBMFF, FBudget);
  Boite b;
  while (parcours.Suivante(b)) {
    if (b.type == kModeleUdta && !FModeleUdta) {
      FModeleUdta = TexteUdta(parcours.Contenu(b));
    } else if (b.type == kTags) {
      LireReglagesPentax(parcours.Contenu(b), FReglagesPentax);
    }
  }
}

// A text of the udta box: a list of texts, each its 16-bit length, its 16-bit language, then
// its bytes, of which the first is read; or, as some writers put it, a data box.
std::optional<std::string> LectureFilm::TexteUdta(const Curseur& texte) {
  Curseur tete = texte;
  tete.Sauter(4);
  if (tete.U32BE() == kData) return ValeurDansData(texte);
  Curseur c = texte;
  const std::uint16_t longueur = c.U16BE();
  c.Sauter(2);
  if (c.Echec() || longueur > c.Restant()) return std::nullopt;
  return Texte(c, longueur);
}

void LectureFilm::Ecrire(TEnrImage& enr, const TReglagesRegionaux& reglages) const {
  using enum EValeurXMP;
  const auto indice = [](EValeurXMP v) { return static_cast<std::size_t>(v); };
  // what the udta and mvhd boxes give, then the keys, which win: a key whose value does not
  // read leaves the item as they wrote it
  ValeursEXIFDuXMP valeurs = FReglagesPentax;
  valeurs[indice(kModele)] = FModeleUdta;
  valeurs[indice(kDate)] = FDateMvhd;
  EcrireEXIFDuXMP(valeurs, enr, reglages);

  ValeursEXIFDuXMP cles;
  if (FCles[kCleModele] && !RognerOctets(*FCles[kCleModele]).empty()) cles[indice(kModele)] = FCles[kCleModele];
  cles[indice(kDate)] = FCles[kCleDate];
  cles[indice(kFocale35)] = FCles[kCleFocale35];
  EcrireEXIFDuXMP(cles, enr, reglages);
}

}  // namespace

bool LireQuickTime(SourceOctets& fichier, TEnrImage& enr, const TReglagesRegionaux& reglages) {
  LectureFilm lecture(fichier);
  if (!lecture.Lire()) return false;
  lecture.Ecrire(enr, reglages);
  return true;
}
