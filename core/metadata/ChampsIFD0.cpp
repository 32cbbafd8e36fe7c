/*
 * Reads the byte order, follows the offset stored at 4 to the first directory and collects the
 * asked fields. Payloads are located and checked against the source's size but not read, so the
 * cursor runs straight from entry to entry. A directory cut short still yields the fields found
 * before the cut.
 */
#include "metadata/ChampsIFD0.h"

#include <algorithm>
#include <array>

#include "metadata/Curseur.h"

namespace {

constexpr std::uint64_t kPositionOffsetIFD0 = 4;
constexpr std::uint32_t kTailleChampValeur = 4;
constexpr std::uint64_t kPositionChampDansEntree = 8;

std::uint32_t TailleType(std::uint16_t type) {
  // Bytes per value, indexed by TIFF type; 0 marks a type whose field is skipped.
  static constexpr std::array<std::uint32_t, 13> kTailles = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
  return type < kTailles.size() ? kTailles[type] : 0;
}

}  // namespace

std::optional<IFD0> LireChampsIFD0(SourceOctets& source, std::initializer_list<std::uint16_t> etiquettes) {
  Curseur c(source);
  std::array<std::uint8_t, 2> ordre{};
  if (!c.Lire(ordre.size(), ordre.data())) return std::nullopt;
  IFD0 ifd0;
  if (ordre[0] == 'M' && ordre[1] == 'M') {
    ifd0.motorola = true;
  } else if (ordre[0] != 'I' || ordre[1] != 'I') {
    return std::nullopt;
  }
  const bool mm = ifd0.motorola;
  c.Aller(kPositionOffsetIFD0);
  c.Aller(c.U32(mm));
  const std::uint16_t nombre = c.U16(mm);
  for (std::uint32_t i = 0; i < nombre && c.Ok(); ++i) {
    const std::uint64_t entree = c.Position();
    ChampTIFF champ;
    champ.etiquette = c.U16(mm);
    champ.type = c.U16(mm);
    champ.nombre = c.U32(mm);
    const std::uint32_t valeur = c.U32(mm);
    if (c.Echec()) break;
    // Only a kept field blocks a later duplicate; one skipped for a bad payload leaves its tag
    // open.
    if (std::find(etiquettes.begin(), etiquettes.end(), champ.etiquette) == etiquettes.end() ||
        Champ(ifd0, champ.etiquette) != nullptr) {
      continue;
    }
    const std::uint64_t taille = std::uint64_t{TailleType(champ.type)} * champ.nombre;
    // Type 3 with nombre 2 takes 4 bytes, found at entree + 8; type 5 with nombre 1 takes 8, so
    // valeur is their offset.
    const std::uint64_t debut = taille <= kTailleChampValeur ? entree + kPositionChampDansEntree : valeur;
    if (taille == 0 || debut > c.Taille() || taille > c.Taille() - debut) continue;
    champ.charge = BlocMetadonnees{debut, taille, {}};
    ifd0.champs.push_back(champ);
  }
  return ifd0;
}

const ChampTIFF* Champ(const IFD0& ifd0, std::uint16_t etiquette) {
  for (const ChampTIFF& champ : ifd0.champs) {
    if (champ.etiquette == etiquette) return &champ;
  }
  return nullptr;
}
