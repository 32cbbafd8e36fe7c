#include "metadata/Boites.h"

namespace {
constexpr std::uint64_t kTailleTete = 8;
constexpr std::uint64_t kTailleTaille64 = 8;
constexpr std::uint32_t kTaille64 = 1;
constexpr std::uint32_t kJusquAFin = 0;
}  // namespace

bool ParcoursBoites::Suivante(Boite& boite) {
  if (FBudget == 0 || FPosition > FFin || FFin - FPosition < kTailleTete) return false;
  --FBudget;
  FCurseur.Aller(FPosition);
  const std::uint32_t taille32 = FCurseur.U32(true);
  boite.type = FCurseur.U32(true);
  if (FCurseur.Echec()) return false;
  std::uint64_t tete = kTailleTete;
  std::uint64_t taille = taille32;
  if (taille32 == kTaille64) {
    if (FFin - FPosition < kTailleTete + kTailleTaille64) return false;
    taille = FCurseur.U64BE();
    if (FCurseur.Echec()) return false;
    tete += kTailleTaille64;
  } else if (taille32 == kJusquAFin) {
    taille = FFin - FPosition;
  }
  if (taille < tete || taille > FFin - FPosition) return false;
  boite.contenu = FPosition + tete;
  boite.taille = taille - tete;
  FPosition += taille;
  return true;
}
