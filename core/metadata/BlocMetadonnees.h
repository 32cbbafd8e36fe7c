#pragma once
// A block of metadata found inside a container: a range of the file, or bytes rebuilt in
// memory (decompressed, or joined from several pieces). The readers of the blocks see it as
// a byte source of its own, so that an offset inside it can never reach the file around it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "metadata/SourceOctets.h"

struct BlocMetadonnees {
  std::uint64_t debut = 0;  // in the file, when octets is empty
  std::uint64_t taille = 0;
  std::optional<std::string> octets;
};

// The bytes debut to debut + taille - 1 of another source, counted from 0.
class SourceTranche final : public SourceOctets {
public:
  // The range is cut to what the source holds.
  SourceTranche(SourceOctets& source, std::uint64_t debut, std::uint64_t taille);
  bool LireA(std::uint64_t position, std::size_t n, std::uint8_t* dest) override;
  std::uint64_t Taille() const override { return FTaille; }

private:
  SourceOctets& FSource;
  std::uint64_t FDebut;
  std::uint64_t FTaille;
};

// The block as a source; it lasts as long as the block and the file.
std::unique_ptr<SourceOctets> SourceDuBloc(SourceOctets& fichier, const BlocMetadonnees& bloc);

// The block's bytes, or nothing when it is larger than plafond or cannot be read.
std::optional<std::string> OctetsDuBloc(SourceOctets& fichier, const BlocMetadonnees& bloc, std::uint64_t plafond);
