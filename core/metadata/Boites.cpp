#include "metadata/Boites.h"

namespace {
constexpr std::uint64_t kTailleTete = 8;
constexpr std::uint64_t kTailleTaille64 = 8;
constexpr std::uint32_t kTaille64 = 1;
constexpr std::uint32_t kJusquAFin = 0;
}  // namespace

bool ParcoursBoites::Suivante(Boite& boite) {
  if (budget_ == 0 || position_ > fin_ || fin_ - position_ < kTailleTete) return false;
  --budget_;
  c_.Aller(position_);
  const std::uint32_t taille32 = c_.U32(true);
  boite.type = c_.U32(true);
  if (c_.Echec()) return false;
  std::uint64_t tete = kTailleTete;
  std::uint64_t taille = taille32;
  if (taille32 == kTaille64) {
    if (fin_ - position_ < kTailleTete + kTailleTaille64) return false;
    const std::uint64_t fort = c_.U32(true);
    taille = fort << 32 | c_.U32(true);
    if (c_.Echec()) return false;
    tete += kTailleTaille64;
  } else if (taille32 == kJusquAFin) {
    taille = fin_ - position_;
  }
  if (taille < tete || taille > fin_ - position_) return false;
  boite.contenu = position_ + tete;
  boite.taille = taille - tete;
  position_ += taille;
  return true;
}
