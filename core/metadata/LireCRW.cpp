#include "metadata/LireCRW.h"

#include <algorithm>

#include "metadata/Curseur.h"
#include "metadata/FormatDate.h"
#include "metadata/Texte.h"

namespace {

// The root heap follows the 26-byte header and runs to the end of the file; the header's
// own length field is not read.
constexpr std::uint64_t kDebutTasRacine = 26;
constexpr std::uint64_t kTailleDecalageRepertoire = 4;
constexpr std::uint64_t kTailleNombreEntrees = 2;
constexpr std::uint64_t kTailleEntree = 10;

constexpr std::uint16_t kTagMarqueModele = 0x080A;
constexpr std::uint16_t kTagDatePrise = 0x180E;
constexpr std::uint16_t kMasqueTypeDonnees = 0x3800;
constexpr std::uint16_t kTypeSousTas = 0x2800;
constexpr std::uint16_t kTypeSousTasBis = 0x3000;

constexpr int kNiveauRacine = 1;
constexpr int kNiveauMax = 4;
// Bounds the work on hostile files whose sub-heaps point back at their parents.
constexpr int kEntreesMax = 1000;
constexpr std::uint32_t kTailleEnregistrementMax = 0x80000000u;
constexpr std::size_t kTailleDate = 4;
// Make-and-model records read in search of one that holds text: each is read whole.
constexpr int kModelesMax = 4;

// A heap: its absolute start in the file and its length. Every offset inside it counts from
// its start, and every byte read for it must lie inside it.
struct Tas {
  std::uint64_t debut;
  std::uint64_t taille;
};

struct EntreeCIFF {
  std::uint16_t tag;
  std::uint32_t taille;
  std::uint32_t decalage;
};

// A character of a camera's name: printable ASCII, or an accented letter of Windows-1252;
// the other 8-bit bytes (signs, control codes) are binary data.
bool EstCaractereModele(char c) {
  const auto o = static_cast<unsigned char>(c);
  return (o >= 0x20 && o <= 0x7E) || (o >= 0xC0 && o != 0xD7 && o != 0xF7);
}

bool EstSousTas(std::uint16_t tag) {
  const std::uint16_t type = tag & kMasqueTypeDonnees;
  return type == kTypeSousTas || type == kTypeSousTasBis;
}

// One walk over the heaps of one file; every step returns false on a read failure, which
// ends the walk with what was stored kept.
class ParcoursCIFF {
public:
  ParcoursCIFF(SourceOctets& source, TEnrImage& enr, const TReglagesRegionaux& reglages)
      : FSource(source), FEnr(enr), FReglages(reglages) {}

  bool Lire() {
    if (FSource.Taille() < kDebutTasRacine) return false;
    ParcourirTas(Tas{kDebutTasRacine, FSource.Taille() - kDebutTasRacine}, kNiveauRacine);
    return FTrouve;
  }

private:
  bool LireDansTas(const Tas& tas, std::uint64_t decalage, std::uint64_t n, std::uint8_t* dest) {
    if (decalage > tas.taille || n > tas.taille - decalage) return false;
    return FSource.LireA(tas.debut + decalage, static_cast<std::size_t>(n), dest);
  }

  // The part of the heap that a used entry designates, when it lies wholly inside the heap.
  static bool Designe(const Tas& tas, const EntreeCIFF& entree, Tas& partie) {
    if (entree.taille >= kTailleEnregistrementMax) return false;
    if (entree.decalage > tas.taille || entree.taille > tas.taille - entree.decalage) return false;
    partie = Tas{tas.debut + entree.decalage, entree.taille};
    return true;
  }

  bool Complet() const { return FModeleLu && FDateLue; }

  bool ParcourirTas(const Tas& tas, int niveau) {
    std::uint8_t o[kTailleEntree];
    if (tas.taille < kTailleDecalageRepertoire ||
        !LireDansTas(tas, tas.taille - kTailleDecalageRepertoire, kTailleDecalageRepertoire, o))
      return false;
    const std::uint64_t repertoire = DecoderU32LE(o);
    if (repertoire >= tas.taille) return false;
    if (niveau == kNiveauRacine) FTrouve = true;

    if (!LireDansTas(tas, repertoire, kTailleNombreEntrees, o)) return false;
    const std::uint16_t nombre = DecoderU16LE(o);
    for (std::uint64_t i = 0; i < nombre && !Complet(); ++i) {
      if (FEntreesLues == kEntreesMax) return false;
      ++FEntreesLues;
      const std::uint64_t position = repertoire + kTailleNombreEntrees + i * kTailleEntree;
      if (!LireDansTas(tas, position, kTailleEntree, o)) return false;
      const EntreeCIFF entree{DecoderU16LE(o), DecoderU32LE(o + 2), DecoderU32LE(o + 6)};
      if (!TraiterEntree(tas, entree, niveau)) return false;
    }
    return true;
  }

  // Entries other than sub-heaps and the two records are passed over unexamined: real files
  // hold entries whose size and offset fields carry data.
  bool TraiterEntree(const Tas& tas, const EntreeCIFF& entree, int niveau) {
    Tas partie{};
    if (EstSousTas(entree.tag)) {
      if (niveau == kNiveauMax) return true;
      return Designe(tas, entree, partie) && ParcourirTas(partie, niveau + 1);
    }
    switch (entree.tag) {
      case kTagMarqueModele:
        if (FModeleLu || FModelesVus == kModelesMax) return true;
        ++FModelesVus;
        return Designe(tas, entree, partie) && LireMarqueModele(partie);
      case kTagDatePrise:
        if (FDateLue) return true;
        FDateLue = true;
        return Designe(tas, entree, partie) && LireDatePrise(partie);
      default: return true;
    }
  }

  // The make, a zero byte, the model, a zero byte: the model is the item. A record whose
  // model is not a name is no model, and a later one may be.
  bool LireMarqueModele(const Tas& enregistrement) {
    std::string octets(static_cast<std::size_t>(enregistrement.taille), '\0');
    if (!LireDansTas(enregistrement, 0, octets.size(), reinterpret_cast<std::uint8_t*>(octets.data()))) return false;
    std::string_view texte = octets;
    const std::size_t zero = texte.find('\0');
    if (zero != std::string_view::npos) texte = AvantZero(texte.substr(zero + 1));
    if (!std::ranges::all_of(texte, EstCaractereModele)) return true;
    FModeleLu = true;
    FEnr.cAppareil = VersUtf8(texte);
    return true;
  }

  // A signed count of seconds since 1970 opens the record.
  bool LireDatePrise(const Tas& enregistrement) {
    if (enregistrement.taille < kTailleDate) return true;
    std::uint8_t o[kTailleDate];
    if (!LireDansTas(enregistrement, 0, kTailleDate, o)) return false;
    FEnr.cDatePDV = FormaterDateRegionale(SecondesEnDate(static_cast<std::int32_t>(DecoderU32LE(o))), FReglages);
    return true;
  }

  SourceOctets& FSource;
  TEnrImage& FEnr;
  const TReglagesRegionaux& FReglages;
  int FEntreesLues = 0;
  bool FModeleLu = false;
  int FModelesVus = 0;
  bool FDateLue = false;
  bool FTrouve = false;
};

}  // namespace

std::chrono::local_seconds SecondesEnDate(std::int32_t secondes) {
  // local time's epoch is 1 January 1970, 00:00:00
  return std::chrono::local_seconds{std::chrono::seconds{secondes}};
}

bool LireCRW(SourceOctets& source, TEnrImage& enr, const TReglagesRegionaux& reglages) {
  return ParcoursCIFF(source, enr, reglages).Lire();
}
