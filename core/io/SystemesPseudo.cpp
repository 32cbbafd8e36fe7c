/*
 * Remembers the last device's answer; a failed type query stores nothing, so the next call asks
 * again.
 */
#include "io/SystemesPseudo.h"

bool TSystemesPseudo::Sur(int fd, std::uint64_t peripherique) {
  if (FConnu && FPeripherique == peripherique) return FPseudo;
  const std::optional<std::uint32_t> type = TypeSysteme(fd);
  if (!type) return false;
  FPseudo = EstTypePseudo(*type);
  FPeripherique = peripherique;
  FConnu = true;
  return FPseudo;
}
