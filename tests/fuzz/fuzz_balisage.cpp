// Any bytes as a hint text, measured then painted with known widths. The markup must never
// hand a measurer or a painter a piece of a UTF-8 sequence: for valid UTF-8 input, every
// text it passes on is valid UTF-8 too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "BalisageFactice.h"
#include "MarkupHint/Balisage.h"
#include "metadata/Texte.h"

namespace {

bool gUtf8 = false;

void Verifier(std::string_view morceau) {
  if (gUtf8 && !EstUtf8Strict(morceau)) std::abort();
}

class TMesureurVerifie : public TMesureurFactice {
public:
  int Largeur(std::string_view texte, TStyleBalise style) const override {
    Verifier(texte);
    return NbCaracteres(texte) * ParCaractere(style);
  }
};

class TPeintreVerifie : public IPeintreBalisage {
public:
  void Texte(int, int, std::string_view texte, TStyleBalise) override { Verifier(texte); }
  void Trait(int, int, int) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
  gUtf8 = EstUtf8Strict(texte);
  const TMesureurVerifie mesureur;
  const TMesureBalisage mesure = MesurerBalisage(mesureur, texte);
  // taking tags out never adds anything
  std::size_t longueur = 0;
  for (const std::string& ligne : mesure.Lignes) {
    longueur += ligne.size();
    Verifier(ligne);
  }
  if (longueur > texte.size()) std::abort();
  TPeintreVerifie peintre;
  PeindreBalisage(mesureur, peintre, texte, {1, 1, mesure.Largeur + 5, 1000});
  return 0;
}
