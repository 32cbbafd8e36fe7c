/*
 * Presents a metadata block as bytes counted from 0, whether it lies in the file or in memory.
 * SourceDuBloc wraps the block for reads on demand, while OctetsDuBloc returns a copy of it under
 * a size limit.
 */
#include "metadata/BlocMetadonnees.h"

#include <span>

#include "metadata/Curseur.h"

SourceTranche::SourceTranche(SourceOctets& source, std::uint64_t debut, std::uint64_t taille)
    : FSource(source), FDebut(debut), FTaille(0) {
  const std::uint64_t total = source.Taille();
  // With 100 bytes in the source, debut 90 and taille 50 leave FTaille at 10; a debut past the end
  // leaves it at 0.
  if (debut <= total) FTaille = std::min(taille, total - debut);
  // the part of the range that the source already holds in memory is seen in place
  const std::span<const std::uint8_t> memoire = source.EnMemoire();
  if (debut <= memoire.size()) {
    MettreEnMemoire(memoire.data() + debut,
                    static_cast<std::size_t>(std::min<std::uint64_t>(FTaille, memoire.size() - debut)));
  }
}

bool SourceTranche::LireA(std::uint64_t position, std::size_t n, std::uint8_t* dest) {
  // Subtracting only after the first test keeps a huge position or n from wrapping round and
  // passing.
  if (position > FTaille || n > FTaille - position) return false;
  return FSource.LireA(FDebut + position, n, dest);
}

std::unique_ptr<SourceOctets> SourceDuBloc(SourceOctets& fichier, const BlocMetadonnees& bloc) {
  if (bloc.octets) {
    const auto* debut = reinterpret_cast<const std::uint8_t*>(bloc.octets->data());
    return std::make_unique<SourceMemoire>(std::span<const std::uint8_t>(debut, bloc.octets->size()));
  }
  return std::make_unique<SourceTranche>(fichier, bloc.debut, bloc.taille);
}

std::optional<std::string> OctetsDuBloc(SourceOctets& fichier, const BlocMetadonnees& bloc, std::uint64_t plafond) {
  if (bloc.octets) {
    if (bloc.octets->size() > plafond) return std::nullopt;
    return bloc.octets;
  }
  if (bloc.taille > plafond) return std::nullopt;
  Curseur curseur(fichier, 0);
  curseur.Aller(bloc.debut);
  std::string octets = curseur.Octets(bloc.taille);
  // A cursor's failure sticks, so this one test covers both the move and the read.
  if (curseur.Echec()) return std::nullopt;
  return octets;
}
