#include "metadata/Boites.h"

namespace {
constexpr std::uint64_t kTailleTete = 8;
constexpr std::uint64_t kTailleTaille64 = 8;
constexpr std::uint32_t kTaille64 = 1;
constexpr std::uint32_t kJusquAFin = 0;
constexpr std::uint64_t kTailleCRC = 4;
}  // namespace

bool ParcoursBoites::Suivante(Boite& boite) {
  if (FBudget == 0) return false;
  Curseur c = FBoite;
  c.Aller(FPosition);
  // what is left of the walked box from this head: the size of a box that runs to its end
  const std::uint64_t restant = c.Restant();
  std::uint8_t tete[kTailleTete];
  c.Lire(sizeof tete, tete);
  // a walk ends where no head fits; only a head that does counts against the budget
  if (c.Echec() && c.Raison() == RaisonEchec::kHorsBoite) return false;
  --FBudget;
  if (c.Echec()) return false;
  std::uint64_t tailleTete = kTailleTete;
  std::uint64_t tailleBoite = 0;  // head, content and what follows it
  std::uint64_t suivante = 0;
  switch (FForme) {
    case FormeBoites::kISOBMFF: {
      const std::uint32_t taille32 = DecoderU32BE(tete);
      boite.type = DecoderU32BE(tete + 4);
      tailleBoite = taille32;
      if (taille32 == kTaille64) {
        tailleBoite = c.U64BE();
        if (c.Echec()) return false;
        tailleTete += kTailleTaille64;
      } else if (taille32 == kJusquAFin) {
        tailleBoite = restant;
      }
      if (tailleBoite < tailleTete) return false;
      boite.taille = tailleBoite - tailleTete;
      suivante = FPosition + tailleBoite;
      break;
    }
    case FormeBoites::kRIFF:
      boite.type = DecoderU32BE(tete);
      boite.taille = DecoderU32LE(tete + 4);
      tailleBoite = tailleTete + boite.taille;
      suivante = FPosition + tailleBoite + (boite.taille & 1);
      break;
    case FormeBoites::kPNG:
      boite.taille = DecoderU32BE(tete);
      boite.type = DecoderU32BE(tete + 4);
      tailleBoite = tailleTete + boite.taille;
      suivante = FPosition + tailleBoite + kTailleCRC;
      break;
  }
  // the box must lie whole inside the walked one; the padding or CRC after it need not
  if (FBoite.Sous(FPosition, tailleBoite).Echec()) return false;
  boite.contenu = FPosition + tailleTete;
  FPosition = suivante;
  return true;
}
