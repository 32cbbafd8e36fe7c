#include "metadata/LireTIFF.h"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <string_view>

#include "metadata/FormatRationnel.h"
#include "metadata/TagsEXIF.h"
#include "metadata/Texte.h"
#include "metadata/ValeursEXIF.h"

namespace {

using Signature2 = std::array<std::uint8_t, 2>;
using Signature6 = std::array<std::uint8_t, 6>;
constexpr Signature2 kOrdreIntel = {'I', 'I'};
constexpr Signature2 kOrdreMotorola = {'M', 'M'};
constexpr Signature6 kSignatureNikon = {'N', 'i', 'k', 'o', 'n', 0};

constexpr std::uint64_t kPositionOffsetIFD0 = 4;
constexpr std::uint32_t kTailleChampValeur = 4;
// No field of an image file comes near 2 GiB; a payload that large is refused whatever the
// file's size, so that no entry can make the reader hold gigabytes.
constexpr std::uint32_t kTailleChargeInterdite = 0x80000000u;
constexpr std::size_t kTailleRationnel = 8;
// Of a payload longer than its entry's value field, only the bytes that a tag uses are read:
// the value's 16-bit unit, a rational's two numbers, a text's first bytes.
constexpr std::uint32_t kUtilesValeur = 2;
constexpr std::uint32_t kUtilesRationnel = kTailleRationnel;
constexpr std::uint32_t kUtilesTexte = kTailleTexteMax;
constexpr std::uint32_t kUtilesCommentaire = kTaillePrefixeCommentaire + kTailleTexteMax;
constexpr std::uint64_t kTailleVersionNikon = 4;
constexpr std::uint64_t kTailleEnteteTIFFNikon = 6;
constexpr std::uint64_t kTailleTypeEtNombre = 6;

constexpr std::uint16_t kExpositionMax = NomsModeExposition.size() - 1;
constexpr std::uint16_t kMesureMax = NomsModeMesure.size() - 1;
constexpr std::uint16_t kBalanceMax = NomsBalanceBlancs.size() - 1;
constexpr std::uint16_t kSourceMin = 1;
constexpr std::uint16_t kSourceMax = NomsSourceLumiere.size();
constexpr std::uint16_t kBitFlashDeclenche = 1;

const std::uint8_t* OctetsDe(std::string_view texte) { return reinterpret_cast<const std::uint8_t*>(texte.data()); }

// One 12-byte directory entry; the value field is kept in file order.
struct Entree {
  std::uint16_t etiquette = 0;
  std::uint16_t type = 0;
  std::uint32_t nombre = 0;
  std::array<std::uint8_t, 4> champ{};
};

// What an entry carries: its payload bytes and its value, the first 16-bit unit of them.
// The bytes are seen where they lie: in the entry, in the file's head, or in the reading's
// buffer for a payload read from further on. They last until the next payload is read.
struct Charge {
  std::string_view octets;
  std::uint16_t valeur = 0;
  bool coupee = false;  // the payload is longer than the bytes taken
};

struct Rationnel {
  std::uint32_t numerateur = 0;
  std::uint32_t denominateur = 0;
};

// One reading of TIFF data whose header begins at the cursor. Any read failure is final:
// every later step sees it and stops, and the items already stored stay.
class LectureEXIF {
public:
  // The TIFF data end at finBloc at the latest (the end of their JPEG segment): no value is
  // read from beyond, where other data lie.
  LectureEXIF(Curseur& curseur, std::uint64_t finBloc, TEnrImage& enr, const TReglagesRegionaux& reglages)
      : FC(curseur), FEnr(enr), FReglages(reglages), FFinBloc(finBloc) {}

  void Lire();
  bool Trouve() const { return FTrouve; }

private:
  // Every byte of a sound file lies in at most one payload per directory; a file whose
  // entries make the reader go over its bytes more often than that is forged to stall it.
  static std::uint64_t BudgetCharges(std::uint64_t taille) { return taille > UINT64_MAX / 2 ? UINT64_MAX : 2 * taille; }
  // Counts the payload against the budget; false when it goes over. The bytes in memory
  // are part of the file: within twice their count, the file's size need not be asked.
  bool DansLeBudget(std::uint32_t taille) {
    const std::uint64_t total = FChargesLues + taille;
    if (total > BudgetCharges(FC.EnMemoire()) && total > BudgetCharges(FC.Taille())) return false;
    FChargesLues = total;
    return true;
  }

  bool Ok() const { return FC.Ok() && !FEchec; }
  void AllerA(std::uint32_t offset) { FC.Aller(FBase + offset); }
  bool LireOrdreOctets();
  bool LireIFD();
  Entree LireEntree();
  void TraiterEntree(const Entree& e);
  bool TraiterPointeur(const Entree& e);
  bool TraiterTexte(const Entree& e);
  bool TraiterNombre(const Entree& e);
  bool TraiterRationnel(const Entree& e);
  bool TraiterCode(const Entree& e);
  std::optional<Charge> LireCharge(const Entree& e, std::uint32_t utiles = kUtilesValeur);
  std::optional<Rationnel> LireRationnel(const Entree& e);
  bool DansLeBloc(std::uint64_t debut, std::uint32_t taille) const;
  bool LireISONikon();

  Curseur& FC;
  TEnrImage& FEnr;
  const TReglagesRegionaux& FReglages;
  const std::uint64_t FFinBloc;
  std::uint64_t FChargesLues = 0;  // bytes of the payloads read from beyond their entries
  bool FEchec = false;
  bool FTrouve = false;
  bool FMotorola = false;
  std::uint64_t FBase = 0;
  std::uint32_t FOffsetSousIFDExif = 0;
  std::uint32_t FOffsetNoteFabricant = 0;
  int FBalanceBlancs = kAucuneValeur;
  int FSourceLumiere = kAucuneValeur;
  std::string FTampon;  // a payload that the source does not hold in memory
};

void LectureEXIF::Lire() {
  FBase = FC.Position();
  if (!LireOrdreOctets()) return;
  FTrouve = true;
  // the magic number between the byte-order mark and the IFD0 offset is not checked
  FC.Aller(FBase + kPositionOffsetIFD0);
  AllerA(FC.U32(FMotorola));
  if (!LireIFD()) return;
  if (FOffsetSousIFDExif != 0) {
    AllerA(FOffsetSousIFDExif);
    if (!LireIFD()) return;
  }
  if (FOffsetNoteFabricant != 0 && FEnr.cISO.empty() && !LireISONikon()) return;
  ComposerBalanceBlancs(FBalanceBlancs, FSourceLumiere, FEnr);
}

bool LectureEXIF::LireOrdreOctets() {
  Signature2 ordre{};
  if (!FC.Lire(ordre.size(), ordre.data())) return false;
  if (ordre == kOrdreMotorola) {
    FMotorola = true;
  } else if (ordre == kOrdreIntel) {
    FMotorola = false;
  } else {
    return false;
  }
  return true;
}

// One directory at the cursor. Its link to a next directory is never followed.
bool LectureEXIF::LireIFD() {
  const std::uint16_t nbEntrees = FC.U16(FMotorola);
  for (std::uint32_t i = 0; i < nbEntrees && Ok(); ++i) {
    const Entree entree = LireEntree();
    const std::uint64_t suivante = FC.Position();
    if (!Ok()) break;
    TraiterEntree(entree);
    FC.Aller(suivante);
  }
  return Ok();
}

Entree LectureEXIF::LireEntree() {
  // the twelve bytes in one read: a directory may hold hundreds of entries
  std::array<std::uint8_t, 12> o{};
  Entree e;
  if (!FC.Lire(o.size(), o.data())) return e;
  e.etiquette = DecoderU16(o.data(), FMotorola);
  e.type = DecoderU16(o.data() + 2, FMotorola);
  e.nombre = DecoderU32(o.data() + 4, FMotorola);
  std::copy(o.begin() + 8, o.end(), e.champ.begin());
  return e;
}

// An entry of a tag the reader does not know is skipped. Each helper below takes the tags
// of one kind and says whether the entry was one of them.
void LectureEXIF::TraiterEntree(const Entree& e) {
  TraiterPointeur(e) || TraiterTexte(e) || TraiterNombre(e) || TraiterRationnel(e) || TraiterCode(e);
}

bool LectureEXIF::TraiterPointeur(const Entree& e) {
  // the pointers are taken whatever their type; the last one met wins
  switch (e.etiquette) {
    case kTagExifIFD: FOffsetSousIFDExif = DecoderU32(e.champ.data(), FMotorola); return true;
    case kTagMakerNote: FOffsetNoteFabricant = DecoderU32(e.champ.data(), FMotorola); return true;
    default: return false;
  }
}

bool LectureEXIF::TraiterTexte(const Entree& e) {
  switch (e.etiquette) {
    case kTagModel:
      if (const auto c = LireCharge(e, kUtilesTexte)) EcrireModele(FEnr.cAppareil, c->octets, c->coupee);
      return true;
    case kTagDateTimeOriginal:
      if (const auto c = LireCharge(e, kUtilesTexte)) EcrireDate(FEnr.cDatePDV, c->octets);
      return true;
    case kTagUserComment:
      if (const auto c = LireCharge(e, kUtilesCommentaire); c && e.type == kTypeUndefined) {
        EcrireCommentaire(FEnr.cCommentaire, c->octets, c->coupee, FMotorola);
      }
      return true;
    default: return false;
  }
}

bool LectureEXIF::TraiterNombre(const Entree& e) {
  switch (e.etiquette) {
    case kTagOrientation:
      // 0 is no orientation: the caller's default stays
      if (const auto c = LireCharge(e); c && c->valeur > 0) FEnr.cOrientation = std::to_string(c->valeur);
      return true;
    case kTagISOSpeedRatings:
      if (const auto c = LireCharge(e)) FEnr.cISO = std::to_string(c->valeur);
      return true;
    case kTagFocalLengthIn35mmFilm:
      if (const auto c = LireCharge(e)) FEnr.cFocale35 = std::to_string(c->valeur);
      return true;
    default: return false;
  }
}

bool LectureEXIF::TraiterRationnel(const Entree& e) {
  const std::string& separateur = FReglages.separateurDecimal;
  switch (e.etiquette) {
    case kTagExposureTime:
      if (const auto r = LireRationnel(e)) FEnr.cVitesse = TexteVitesse(r->numerateur, r->denominateur);
      return true;
    case kTagFNumber:
      if (const auto r = LireRationnel(e)) {
        FEnr.cDiaphragme = TexteDiaphragme(r->numerateur, r->denominateur, separateur);
      }
      return true;
    case kTagFocalLength:
      if (const auto r = LireRationnel(e)) FEnr.cFocale = TexteFocale(r->numerateur, r->denominateur, separateur);
      return true;
    default: return false;
  }
}

// The tags whose value is a code: a name, or a step of the white balance, when in range.
bool LectureEXIF::TraiterCode(const Entree& e) {
  switch (e.etiquette) {
    case kTagExposureProgram:
      if (const auto c = LireCharge(e); c && c->valeur <= kExpositionMax) {
        FEnr.cModeExposition = NomsModeExposition[c->valeur];
      }
      return true;
    case kTagMeteringMode:
      if (const auto c = LireCharge(e); c && c->valeur <= kMesureMax) FEnr.cModeMesure = NomsModeMesure[c->valeur];
      return true;
    case kTagFlash:
      // only whether the flash fired counts
      if (const auto c = LireCharge(e)) FEnr.cFlash = NomsFlash[c->valeur & kBitFlashDeclenche];
      return true;
    case kTagWhiteBalance:
      if (const auto c = LireCharge(e); c && c->valeur <= kBalanceMax) FBalanceBlancs = c->valeur;
      return true;
    case kTagLightSource:
      if (const auto c = LireCharge(e); c && c->valeur >= kSourceMin && c->valeur <= kSourceMax) {
        FSourceLumiere = c->valeur;
      }
      return true;
    default: return false;
  }
}

// The payload of an entry of a known type, or nothing (the entry is then skipped, or the
// reading has failed): its first bytes, utiles at most (never fewer than the value field),
// of a payload that must lie whole in the file.
std::optional<Charge> LectureEXIF::LireCharge(const Entree& e, std::uint32_t utiles) {
  const std::uint32_t tailleType = TailleType(e.type);
  if (tailleType == 0) return std::nullopt;
  // the size is the 32-bit product the directory implies, wrapped as it was written
  const std::uint32_t taille = tailleType * e.nombre;
  Charge charge;
  if (taille <= kTailleChampValeur) {
    charge.octets = std::string_view(reinterpret_cast<const char*>(e.champ.data()), taille);
    charge.valeur = DecoderU16(e.champ.data(), FMotorola);
    return charge;
  }
  // checked before anything is allocated: a size from the file is no promise of its bytes.
  // A payload that cannot be there is this entry's fault alone: the directory goes on; the
  // budget ends the reading, since a file that spends it is forged to stall the reader.
  const std::uint64_t debut = FBase + DecoderU32(e.champ.data(), FMotorola);
  if (taille >= kTailleChargeInterdite || !DansLeBloc(debut, taille)) return std::nullopt;
  if (!DansLeBudget(taille)) {
    FEchec = true;
    return std::nullopt;
  }
  FC.Aller(debut);
  charge.coupee = taille > utiles;
  charge.octets = FC.Vue(std::min(taille, utiles), FTampon);
  if (!FC.Ok()) return std::nullopt;
  charge.valeur = DecoderU16(OctetsDe(charge.octets), FMotorola);
  return charge;
}

// Whether the payload lies whole inside the TIFF data's block and the source.
bool LectureEXIF::DansLeBloc(std::uint64_t debut, std::uint32_t taille) const {
  if (debut > FFinBloc || taille > FFinBloc - debut) return false;
  Curseur essai = FC.Sous(debut, taille);
  essai.Sauter(taille);
  return essai.Ok();
}

// Numerator and denominator, accepted only when both are positive as signed numbers.
std::optional<Rationnel> LectureEXIF::LireRationnel(const Entree& e) {
  const std::optional<Charge> c = LireCharge(e, kUtilesRationnel);
  if (!c || c->octets.size() < kTailleRationnel) return std::nullopt;
  const std::uint32_t numerateur = DecoderU32(OctetsDe(c->octets), FMotorola);
  const std::uint32_t denominateur = DecoderU32(OctetsDe(c->octets) + 4, FMotorola);
  if (static_cast<std::int32_t>(numerateur) <= 0 || static_cast<std::int32_t>(denominateur) <= 0) {
    return std::nullopt;
  }
  return Rationnel{numerateur, denominateur};
}

// The ISO speed that Nikon cameras keep in their maker note when the Exif sub-IFD has none.
// Returns false on a read failure; a note without the Nikon signature is no failure.
bool LectureEXIF::LireISONikon() {
  AllerA(FOffsetNoteFabricant);
  Signature6 signature{};
  if (!FC.Lire(signature.size(), signature.data())) return false;
  if (signature != kSignatureNikon) return true;
  FC.Sauter(kTailleVersionNikon);
  Signature2 ordre{};
  FC.Lire(ordre.size(), ordre.data());
  const bool motorolaNote = ordre == kOrdreMotorola;
  // the note's own magic number and directory offset: its directory follows at once
  FC.Sauter(kTailleEnteteTIFFNikon);
  const std::uint16_t nbEntrees = FC.U16(motorolaNote);
  for (std::uint32_t i = 0; i < nbEntrees && FC.Ok(); ++i) {
    const std::uint16_t etiquette = FC.U16(motorolaNote);
    FC.Sauter(kTailleTypeEtNombre);
    std::array<std::uint8_t, 4> champ{};
    if (!FC.Lire(champ.size(), champ.data())) break;
    if (etiquette == kTagNikonISO) {
      // the second 16-bit unit of the field holds the speed
      FEnr.cISO = std::to_string(DecoderU16(champ.data() + 2, motorolaNote));
      return true;
    }
  }
  return FC.Ok();
}

}  // namespace

bool LireTIFF(Curseur& curseur, std::uint64_t finBloc, TEnrImage& enr, const TReglagesRegionaux& reglages) {
  LectureEXIF lecture(curseur, finBloc, enr, reglages);
  try {
    lecture.Lire();
  } catch (const std::exception&) {
    // out of memory for a payload the file does hold: stop as at a read failure
  }
  return lecture.Trouve();
}
