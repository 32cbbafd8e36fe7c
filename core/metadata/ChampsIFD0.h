#pragma once
// Fields of the first directory of TIFF data, for the readers that take whole blocks from
// it (IPTC datasets, an XMP packet, a Canon maker note's arrays).

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "metadata/BlocMetadonnees.h"
#include "metadata/SourceOctets.h"

struct ChampTIFF {
  std::uint16_t etiquette = 0;
  std::uint16_t type = 0;
  std::uint32_t nombre = 0;
  BlocMetadonnees charge;  // the payload, in the value field or where its offset leads
};

struct IFD0 {
  bool motorola = false;
  std::vector<ChampTIFF> champs;  // those of the asked tags that were found, first of each
};

// The TIFF header at position 0 of the source, and the asked fields of its IFD0 whose payload
// lies wholly inside the source. Nothing when the header is not TIFF.
std::optional<IFD0> LireChampsIFD0(SourceOctets& source, std::initializer_list<std::uint16_t> etiquettes);

// The field of a tag among those found.
const ChampTIFF* Champ(const IFD0& ifd0, std::uint16_t etiquette);
