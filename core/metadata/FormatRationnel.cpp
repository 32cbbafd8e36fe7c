#include "metadata/FormatRationnel.h"

namespace {

constexpr int kDecimalesDiaphragme = 1;
constexpr int kDecimalesFocale = 2;

// numerateur / denominateur rounded half away from zero; both are positive and below 2^63,
// so the doubled terms cannot overflow.
std::uint64_t ArrondirQuotient(std::uint64_t numerateur, std::uint64_t denominateur) {
  return (2 * numerateur + denominateur) / (2 * denominateur);
}

// The quotient as a whole number when it is one, otherwise rounded to the given number of
// decimals, which are all written (1,99 at one decimal gives "2,0").
std::string TexteQuotient(std::uint32_t numerateur, std::uint32_t denominateur, int decimales,
                          const std::string& separateurDecimal) {
  if (numerateur % denominateur == 0) return std::to_string(numerateur / denominateur);
  std::uint64_t echelle = 1;
  for (int i = 0; i < decimales; ++i) echelle *= 10;
  const std::uint64_t arrondi = ArrondirQuotient(std::uint64_t{numerateur} * echelle, denominateur);
  std::string fraction = std::to_string(arrondi % echelle);
  fraction.insert(0, static_cast<std::size_t>(decimales) - fraction.size(), '0');
  return std::to_string(arrondi / echelle) + separateurDecimal + fraction;
}

}  // namespace

std::string TexteVitesse(std::uint32_t numerateur, std::uint32_t denominateur) {
  if (numerateur < denominateur) return "1/" + std::to_string(ArrondirQuotient(denominateur, numerateur));
  return std::to_string(ArrondirQuotient(numerateur, denominateur));
}

std::string TexteDiaphragme(std::uint32_t numerateur, std::uint32_t denominateur,
                            const std::string& separateurDecimal) {
  return TexteQuotient(numerateur, denominateur, kDecimalesDiaphragme, separateurDecimal);
}

std::string TexteFocale(std::uint32_t numerateur, std::uint32_t denominateur, const std::string& separateurDecimal) {
  return TexteQuotient(numerateur, denominateur, kDecimalesFocale, separateurDecimal);
}
