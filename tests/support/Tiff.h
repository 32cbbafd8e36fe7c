#pragma once
// TIFF/EXIF data built in tests and fuzz seeds: the header in either byte order, IFD0, an
// Exif sub-IFD, their entries with payloads in the value field or after the directory, and
// a Nikon maker note. Laid out as cameras write it: header, IFD0, IFD0's payloads, Exif
// sub-IFD, its payloads. Offsets count from the header, so the data can be put anywhere.

#include <cstdint>
#include <string_view>
#include <vector>

#include "Octets.h"

namespace tiff {

inline constexpr bool kMotorola = true;  // big-endian, "MM"
inline constexpr bool kIntel = false;    // little-endian, "II"

// Field types.
inline constexpr std::uint16_t kByte = 1;
inline constexpr std::uint16_t kAscii = 2;
inline constexpr std::uint16_t kShort = 3;
inline constexpr std::uint16_t kLong = 4;
inline constexpr std::uint16_t kRational = 5;
inline constexpr std::uint16_t kSByte = 6;
inline constexpr std::uint16_t kUndefined = 7;
inline constexpr std::uint16_t kSShort = 8;
inline constexpr std::uint16_t kSLong = 9;
inline constexpr std::uint16_t kSRational = 10;
inline constexpr std::uint16_t kFloat = 11;
inline constexpr std::uint16_t kDouble = 12;

// Tags.
inline constexpr std::uint16_t kTagModel = 0x0110;
inline constexpr std::uint16_t kTagOrientation = 0x0112;
inline constexpr std::uint16_t kTagExposureTime = 0x829A;
inline constexpr std::uint16_t kTagFNumber = 0x829D;
inline constexpr std::uint16_t kTagExifIFD = 0x8769;
inline constexpr std::uint16_t kTagExposureProgram = 0x8822;
inline constexpr std::uint16_t kTagISOSpeedRatings = 0x8827;
inline constexpr std::uint16_t kTagDateTimeOriginal = 0x9003;
inline constexpr std::uint16_t kTagMeteringMode = 0x9207;
inline constexpr std::uint16_t kTagLightSource = 0x9208;
inline constexpr std::uint16_t kTagFlash = 0x9209;
inline constexpr std::uint16_t kTagFocalLength = 0x920A;
inline constexpr std::uint16_t kTagMakerNote = 0x927C;
inline constexpr std::uint16_t kTagUserComment = 0x9286;
inline constexpr std::uint16_t kTagWhiteBalance = 0xA403;
inline constexpr std::uint16_t kTagFocalLengthIn35mmFilm = 0xA405;
// Tags of a Nikon maker note.
inline constexpr std::uint16_t kTagNikonVersion = 0x0001;
inline constexpr std::uint16_t kTagNikonISO = 0x0002;

inline constexpr std::uint32_t kTailleEntete = 8;
inline constexpr std::uint32_t kTailleEntree = 12;
inline constexpr std::uint32_t kTailleChampValeur = 4;

}  // namespace tiff

// TIFF data, entry by entry. Entries go to IFD0 until SousIFDExif() is called, to the Exif
// sub-IFD afterwards; the pointer to the sub-IFD is added as IFD0's last entry.
class Tiff {
public:
  explicit Tiff(bool motorola) : FMotorola(motorola) {}

  bool Motorola() const { return FMotorola; }

  Tiff& SousIFDExif() {
    FAvecExif = true;
    return *this;
  }

  // An entry whose value field is the given number, written in the data's byte order:
  // hostile offsets and counts, pointers, a payload that is not there.
  Tiff& Entree(std::uint16_t etiquette, std::uint16_t type, std::uint32_t nombre, std::uint32_t champ) {
    Courant().push_back({etiquette, type, nombre, Octets().U32(champ, FMotorola), Octets(), false});
    return *this;
  }

  // An entry with its payload: in the value field (padded with zeros) when it holds 4 bytes
  // or fewer, otherwise after the directory, the field holding its offset.
  Tiff& Charge(std::uint16_t etiquette, std::uint16_t type, std::uint32_t nombre, const Octets& charge) {
    if (charge.size() <= tiff::kTailleChampValeur) {
      Octets champ = charge;
      champ.Zeros(tiff::kTailleChampValeur - charge.size());
      Courant().push_back({etiquette, type, nombre, champ, Octets(), false});
    } else {
      Courant().push_back({etiquette, type, nombre, Octets(), charge, true});
    }
    return *this;
  }

  // One SHORT value.
  Tiff& Court(std::uint16_t etiquette, std::uint16_t valeur) {
    return Charge(etiquette, tiff::kShort, 1, Octets().U16(valeur, FMotorola));
  }

  // ASCII text with its closing zero byte, counted.
  Tiff& Ascii(std::uint16_t etiquette, std::string_view texte) {
    return Charge(etiquette, tiff::kAscii, static_cast<std::uint32_t>(texte.size() + 1), Octets().Texte(texte).U8(0));
  }

  // One RATIONAL value.
  Tiff& Rationnel(std::uint16_t etiquette, std::uint32_t numerateur, std::uint32_t denominateur) {
    return Charge(etiquette, tiff::kRational, 1, Octets().U32(numerateur, FMotorola).U32(denominateur, FMotorola));
  }

  // UNDEFINED bytes: a user comment with its prefix, a maker note.
  Tiff& NonDefini(std::uint16_t etiquette, const Octets& octets) {
    return Charge(etiquette, tiff::kUndefined, static_cast<std::uint32_t>(octets.size()), octets);
  }

  // Where the Exif sub-IFD begins, counted from the header.
  std::uint32_t OffsetSousIFDExif() const { return tiff::kTailleEntete + TailleIFD(Ifd0AvecPointeur(0)); }

  Octets Construire() const {
    Octets o;
    o.Texte(FMotorola ? "MM" : "II").U16(42, FMotorola).U32(tiff::kTailleEntete, FMotorola);
    const std::uint32_t offsetExif = OffsetSousIFDExif();
    o.Ajouter(ConstruireIFD(Ifd0AvecPointeur(offsetExif), tiff::kTailleEntete));
    if (FAvecExif) o.Ajouter(ConstruireIFD(FExif, offsetExif));
    return o;
  }

private:
  struct EntreeTiff {
    std::uint16_t etiquette;
    std::uint16_t type;
    std::uint32_t nombre;
    Octets champ;   // value field in file order, when the payload is not placed after
    Octets charge;  // payload placed after the directory
    bool deportee;
  };

  std::vector<EntreeTiff> Ifd0AvecPointeur(std::uint32_t offsetExif) const {
    std::vector<EntreeTiff> entrees = FIfd0;
    if (FAvecExif) {
      entrees.push_back({tiff::kTagExifIFD, tiff::kLong, 1, Octets().U32(offsetExif, FMotorola), Octets(), false});
    }
    return entrees;
  }

  static std::uint32_t TailleRepertoire(const std::vector<EntreeTiff>& entrees) {
    return static_cast<std::uint32_t>(2 + tiff::kTailleEntree * entrees.size() + 4);
  }

  static std::uint32_t TailleIFD(const std::vector<EntreeTiff>& entrees) {
    std::uint32_t taille = TailleRepertoire(entrees);
    for (const EntreeTiff& e : entrees) taille += static_cast<std::uint32_t>(e.charge.size());
    return taille;
  }

  // The directory at the given offset, its link to a next directory 0, then its payloads.
  Octets ConstruireIFD(const std::vector<EntreeTiff>& entrees, std::uint32_t offset) const {
    Octets repertoire;
    Octets charges;
    std::uint32_t offsetCharge = offset + TailleRepertoire(entrees);
    repertoire.U16(static_cast<std::uint16_t>(entrees.size()), FMotorola);
    for (const EntreeTiff& e : entrees) {
      repertoire.U16(e.etiquette, FMotorola).U16(e.type, FMotorola).U32(e.nombre, FMotorola);
      if (e.deportee) {
        repertoire.U32(offsetCharge, FMotorola);
        charges.Ajouter(e.charge);
        offsetCharge += static_cast<std::uint32_t>(e.charge.size());
      } else {
        repertoire.Ajouter(e.champ);
      }
    }
    repertoire.U32(0, FMotorola);
    return repertoire.Ajouter(charges);
  }

  std::vector<EntreeTiff>& Courant() { return FAvecExif ? FExif : FIfd0; }

  bool FMotorola;
  bool FAvecExif = false;
  std::vector<EntreeTiff> FIfd0;
  std::vector<EntreeTiff> FExif;
};

// A Nikon maker note: signature, version, its own TIFF header in its byte order, then one
// directory whose entries carry two 16-bit units in their value field.
class NoteNikon {
public:
  explicit NoteNikon(bool motorola) : FMotorola(motorola) {}

  NoteNikon& Entree(std::uint16_t etiquette, std::uint16_t type, std::uint32_t nombre, std::uint16_t unite1,
                    std::uint16_t unite2) {
    FEntrees.U16(etiquette, FMotorola).U16(type, FMotorola).U32(nombre, FMotorola);
    FEntrees.U16(unite1, FMotorola).U16(unite2, FMotorola);
    ++FNbEntrees;
    return *this;
  }

  // The ISO speed entry as the cameras write it: two SHORTs, the speed second.
  NoteNikon& ISO(std::uint16_t iso) { return Entree(tiff::kTagNikonISO, tiff::kShort, 2, 0, iso); }

  Octets Construire() const {
    Octets o;
    o.Texte("Nikon").U8(0).U8(2).U8(0x10).U8(0).U8(0);
    o.Texte(FMotorola ? "MM" : "II").U16(42, FMotorola).U32(tiff::kTailleEntete, FMotorola);
    o.U16(FNbEntrees, FMotorola).Ajouter(FEntrees).U32(0, FMotorola);
    return o;
  }

private:
  bool FMotorola;
  std::uint16_t FNbEntrees = 0;
  Octets FEntrees;
};

// A user comment: the 8-byte character-code prefix, then the text bytes.
inline Octets CommentaireAscii(std::string_view texte) {
  return Octets().Texte(std::string_view("ASCII\0\0\0", 8)).Texte(texte);
}
inline Octets CommentaireUnicode(std::u16string_view texte, bool motorola) {
  Octets o;
  o.Texte(std::string_view("UNICODE\0", 8));
  for (const char16_t u : texte) o.U16(static_cast<std::uint16_t>(u), motorola);
  return o;
}

// TIFF data as the payload of an APP1 segment, behind "Exif" and two zero bytes.
inline Octets SegmentExif(const Octets& tiff) {
  return SegmentJpeg(0xE1, Octets().Texte("Exif").Zeros(2).Ajouter(tiff));
}

// The first n bytes: a file cut short.
inline Octets Tronquer(const Octets& octets, std::size_t n) {
  Octets o;
  for (std::size_t i = 0; i < n && i < octets.size(); ++i) o.U8(octets.vecteur()[i]);
  return o;
}

// Every taken tag with an accepted value, in IFD0 and the Exif sub-IFD: the tests' full
// example and a fuzz seed.
inline Tiff ExempleComplet(bool motorola) {
  using namespace tiff;
  Tiff t(motorola);
  t.Ascii(kTagModel, "NIKON D70 ").Court(kTagOrientation, 6);
  t.SousIFDExif()
      .Rationnel(kTagExposureTime, 10, 1250)
      .Rationnel(kTagFNumber, 28, 10)
      .Court(kTagExposureProgram, 2)
      .Court(kTagISOSpeedRatings, 200)
      .Ascii(kTagDateTimeOriginal, "2003:12:25 14:30:05")
      .Court(kTagMeteringMode, 5)
      .Court(kTagLightSource, 1)
      .Court(kTagFlash, 16)
      .Rationnel(kTagFocalLength, 78, 10)
      .NonDefini(kTagUserComment, CommentaireAscii("  Noël en famille  "))
      .Court(kTagWhiteBalance, 0)
      .Court(kTagFocalLengthIn35mmFilm, 105);
  return t;
}
