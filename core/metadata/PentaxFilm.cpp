#include "metadata/PentaxFilm.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kSignature{"PENTAX DIGITAL CAMERA\0", 22};
// The fields, from the block's start.
constexpr std::uint64_t kPlaceVitesse = 0x26;     // 32 bits: the exposure time is 10 / value
constexpr std::uint64_t kPlaceDiaphragme = 0x2A;  // rational
constexpr std::uint64_t kPlaceBalance = 0x44;     // 16 bits, a code of kBalances
constexpr std::uint64_t kPlaceFocale = 0x48;      // rational
constexpr std::uint64_t kPlaceISO = 0xAF;         // 16 bits
constexpr std::uint64_t kTailleBloc = kPlaceISO + 2;

// The white balance codes as the EXIF tags say them: automatic, then the presets (daylight,
// shade, fluorescent, tungsten), each a manual balance with its light source, then manual.
struct TBalance {
  std::string_view balance;
  std::optional<std::string_view> source;
};
constexpr std::array<TBalance, 6> kBalances = {{
    {"0", std::nullopt},
    {"1", "1"},
    {"1", "11"},
    {"1", "2"},
    {"1", "3"},
    {"1", std::nullopt},
}};

}  // namespace

void LireReglagesPentax(Curseur tags, ValeursEXIFDuXMP& valeurs) {
  const std::uint64_t debut = tags.Position();
  if (tags.Restant() < kTailleBloc) return;
  std::string tampon;
  if (tags.Vue(kSignature.size(), tampon) != kSignature) return;
  const auto champ = [&tags, debut](std::uint64_t position, unsigned octets) -> std::uint32_t {
    Curseur c = tags;
    c.Aller(debut + position);
    return octets == 2 ? c.U16LE() : c.U32LE();
  };
  const auto rationnel = [&champ](std::uint64_t position) -> std::optional<std::string> {
    const std::uint32_t numerateur = champ(position, 4);
    const std::uint32_t denominateur = champ(position + 4, 4);
    return std::to_string(numerateur) + "/" + std::to_string(denominateur);
  };
  const auto valeur = [&valeurs](EValeurXMP v) -> std::optional<std::string>& {
    return valeurs[static_cast<std::size_t>(v)];
  };
  // a zero says that the camera wrote nothing there
  if (const std::uint32_t v = champ(kPlaceVitesse, 4); v != 0) valeur(EValeurXMP::kVitesse) = "10/" + std::to_string(v);
  valeur(EValeurXMP::kDiaphragme) = rationnel(kPlaceDiaphragme);
  valeur(EValeurXMP::kFocale) = rationnel(kPlaceFocale);
  if (const std::uint32_t iso = champ(kPlaceISO, 2); iso != 0) valeur(EValeurXMP::kISO) = std::to_string(iso);
  if (const std::uint32_t code = champ(kPlaceBalance, 2); code < kBalances.size()) {
    valeur(EValeurXMP::kBalanceBlancs) = std::string(kBalances[code].balance);
    if (kBalances[code].source) valeur(EValeurXMP::kSourceLumiere) = std::string(*kBalances[code].source);
  }
}
