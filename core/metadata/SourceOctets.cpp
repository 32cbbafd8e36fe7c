/*
 * Copies a range out of the caller's buffer, or refuses it whole.
 */
#include "metadata/SourceOctets.h"

#include <cstring>

bool SourceMemoire::LireA(std::uint64_t position, std::size_t n, std::uint8_t* dest) {
  // The position is tested first so that the subtraction cannot wrap.
  if (position > FOctets.size() || n > FOctets.size() - position) return false;
  if (n > 0) std::memcpy(dest, FOctets.data() + position, n);
  return true;
}
