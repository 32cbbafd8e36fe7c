#include "report/ChoixItems.h"

std::bitset<kNbItems> ItemsDuMasque(std::uint32_t masque) {
  return std::bitset<kNbItems>(static_cast<unsigned long long>(masque));
}

std::int32_t MasqueDesItems(const std::bitset<kNbItems>& items) {
  // 27 bits: always a positive 32-bit value
  return static_cast<std::int32_t>(items.to_ulong());
}
