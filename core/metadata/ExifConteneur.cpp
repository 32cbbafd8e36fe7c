/*
 * Narrows a metadata block to the TIFF data inside it, by erasing leading bytes when the block
 * owns its octets, else by moving debut and taille over the file. TIFFDeExif follows the leading
 * offset, then SansPrefixeExif drops an "Exif" prefix if one is there.
 */
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "metadata/Conteneurs.h"
#include "metadata/Curseur.h"

BlocMetadonnees SansPrefixeExif(SourceOctets& fichier, BlocMetadonnees bloc) {
  constexpr std::string_view kPrefixe{"Exif\0\0", 6};
  if (bloc.octets) {
    if (bloc.octets->starts_with(kPrefixe)) bloc.octets->erase(0, kPrefixe.size());
    bloc.taille = bloc.octets->size();
    return bloc;
  }
  if (bloc.taille < kPrefixe.size()) return bloc;
  std::array<std::uint8_t, 6> debut{};
  if (!fichier.LireA(bloc.debut, debut.size(), debut.data())) return bloc;
  if (std::string_view(reinterpret_cast<const char*>(debut.data()), debut.size()) == kPrefixe) {
    bloc.debut += kPrefixe.size();
    bloc.taille -= kPrefixe.size();
  }
  return bloc;
}

std::optional<BlocMetadonnees> TIFFDeExif(SourceOctets& fichier, BlocMetadonnees bloc) {
  // the offset is read, and followed, inside the block
  const std::unique_ptr<SourceOctets> source = SourceDuBloc(fichier, bloc);
  Curseur c(*source);
  // The offset counts from the end of its own four bytes: 6 leads to position 10. A failed read
  // sticks, so one check covers both steps.
  c.Sauter(c.U32BE());
  if (c.Echec()) return std::nullopt;
  const std::uint64_t tiff = c.Position();
  if (bloc.octets) {
    // taille is left stale here; SansPrefixeExif sets it again from the octets.
    bloc.octets->erase(0, static_cast<std::size_t>(tiff));
  } else {
    bloc.debut += tiff;
    bloc.taille -= tiff;
  }
  return SansPrefixeExif(fichier, std::move(bloc));
}
