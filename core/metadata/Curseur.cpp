#include "metadata/Curseur.h"

#include <cstdint>

Curseur Curseur::Sous(std::uint64_t debut, std::uint64_t taille) const {
  Curseur sous(*this);
  if (FEchec) return sous;
  // a box claimed by the file must lie inside the one it was found in
  if (!DansLaBoite(debut, taille)) {
    sous.Echouer(RaisonEchec::kHorsBoite);
    return sous;
  }
  sous.FDebut = debut;
  sous.FFin = debut + taille;
  sous.FPosition = debut;
  return sous;
}

void Curseur::Echouer(RaisonEchec raison) {
  FEchec = true;
  FRaison = raison;
  FPositionEchec = FPosition;
}

bool Curseur::LireDepuisSource(std::size_t n, std::uint8_t* dest) {
  if (FEchec) return false;
  if (!DansLaBoite(FPosition, n)) {
    Echouer(RaisonEchec::kHorsBoite);
    return false;
  }
  if (!FSource.LireA(FPosition, n, dest)) {
    Echouer(RaisonEchec::kHorsSource);
    return false;
  }
  FPosition += n;
  return true;
}

std::string Curseur::Octets(std::uint64_t n) {
  if (FEchec) return {};
  // the size comes from the file: a large one must fit in what is left before anything is
  // allocated; a small one is simply read, and fails past the end, with no need of the size
  if (n > kOctetsSansControle && n > Restant()) {
    Echouer(DansLaBoite(FPosition, n) ? RaisonEchec::kHorsSource : RaisonEchec::kHorsBoite);
    return {};
  }
  std::string octets(static_cast<std::size_t>(n), '\0');
  if (!Lire(octets.size(), reinterpret_cast<std::uint8_t*>(octets.data()))) return {};
  return octets;
}

std::string_view Curseur::Vue(std::uint64_t n, std::string& tampon) {
  // the bytes are brought into memory when the source can hold them there
  if (!FEchec && DansLaBoite(FPosition, n) && FSource.Contient(FPosition + n)) {
    const std::span<const std::uint8_t> memoire = FSource.EnMemoire();
    if (FPosition + n <= memoire.size()) {
      const std::string_view vue(reinterpret_cast<const char*>(memoire.data() + FPosition),
                                 static_cast<std::size_t>(n));
      FPosition += n;
      return vue;
    }
  }
  tampon = Octets(n);
  return tampon;
}

// The source is asked whether it reaches a position only past the bytes in memory.
void Curseur::Aller(std::uint64_t position) {
  if (FEchec) return;
  if (!DansLaBoite(position, 0)) {
    Echouer(RaisonEchec::kHorsBoite);
  } else if (position > FSource.EnMemoire().size() && !FSource.Contient(position)) {
    Echouer(RaisonEchec::kHorsSource);
  } else {
    FPosition = position;
  }
}

void Curseur::Sauter(std::uint64_t n) {
  if (FEchec) return;
  if (!DansLaBoite(FPosition, n)) {
    Echouer(RaisonEchec::kHorsBoite);
  } else if (FPosition + n > FSource.EnMemoire().size() && !FSource.Contient(FPosition + n)) {
    Echouer(RaisonEchec::kHorsSource);
  } else {
    FPosition += n;
  }
}
