/*
 * Turns a typed list of names into item bits. The typed name and the known labels and aliases go
 * through the same reduction, so a plain equality test ignores case, accents and punctuation.
 */
#include "report/NomsItems.h"

namespace {

// The letter without its accent of the UTF-8 sequences 0xC3 0x80 to 0xC3 0xBF (U+00C0 to
// U+00FF), lower-cased; 0 for the signs of that range that are no letter.
constexpr std::string_view kSansAccent{
    "aaaaaaaceeeeiiii"    // U+00C0..U+00CF
    "dnooooo\0ouuuuyts"   // U+00D0..U+00DF
    "aaaaaaaceeeeiiii"    // U+00E0..U+00EF
    "dnooooo\0ouuuuyty",  // U+00F0..U+00FF
    64};

bool EstAlphanumerique(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

char Minuscule(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

int ItemNomme(std::string_view reduit) {
  for (int i = 0; i < kNbItems; ++i) {
    if (reduit == NomReduit(LibellesMD[static_cast<std::size_t>(i)]) ||
        reduit == NomReduit(AliasItems[static_cast<std::size_t>(i)])) {
      return i;
    }
  }
  return -1;
}

}  // namespace

std::string NomReduit(std::string_view nom) {
  std::string reduit;
  bool separation = false;
  for (std::size_t i = 0; i < nom.size(); ++i) {
    char c = Minuscule(nom[i]);
    // É is 0xC3 0x89, so index 9 of the table, "e", and both bytes are consumed. The
    // multiplication sign, 0xC3 0x97, finds 0 there and counts as a separator, as does a lone 0xC3
    // at the end.
    if (static_cast<unsigned char>(nom[i]) == 0xC3 && i + 1 < nom.size()) {
      const auto suite = static_cast<unsigned char>(nom[i + 1]);
      if (suite >= 0x80 && suite <= 0xBF) {
        c = kSansAccent[suite - 0x80];
        ++i;
      }
    }
    if (!EstAlphanumerique(c)) {
      separation = true;
      continue;
    }
    // The dash waits for the next letter or digit, so separators at either end leave none.
    if (separation && !reduit.empty()) reduit += '-';
    separation = false;
    reduit += c;
  }
  return reduit;
}

bool ItemsNommes(std::string_view noms, std::bitset<kNbItems>& items, std::string& inconnu) {
  for (std::size_t debut = 0;;) {
    const std::size_t virgule = noms.find(',', debut);
    const std::string_view nom = noms.substr(debut, virgule == std::string_view::npos ? noms.npos : virgule - debut);
    const std::string reduit = NomReduit(nom);
    if (reduit == kGroupeEXIF || reduit == kGroupeIPTC) {
      const bool exif = reduit == kGroupeEXIF;
      for (int i = exif ? kPremierEXIF : kPremierIPTC; i <= (exif ? kDernierEXIF : kDernierIPTC); ++i)
        items.set(static_cast<std::size_t>(i));
    } else if (const int i = ItemNomme(reduit); i >= 0 && !reduit.empty()) {
      // An empty reduced name never gets here, even if some label or alias also reduces to
      // nothing.
      items.set(static_cast<std::size_t>(i));
    } else {
      // Bits set by the names before this one stay in items.
      inconnu = std::string(nom);
      return false;
    }
    if (virgule == std::string_view::npos) return true;
    // After a final comma one empty name remains: "exif," sets the EXIF items, then returns false
    // with inconnu empty.
    debut = virgule + 1;
  }
}
