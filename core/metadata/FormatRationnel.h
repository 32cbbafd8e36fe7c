#pragma once
// Display texts of the rational EXIF values. Each text rounds the exact quotient of the two
// integers half away from zero, in integer arithmetic, so that no binary fraction can tip a
// half either way.

#include <cstdint>
#include <string>

// The caller accepts a rational only when both terms are positive; these take such terms.

// Under one second, the reciprocal behind "1/" (10/1250 gives "1/125"); otherwise the
// seconds (30/1 gives "30", 5/2 gives "3").
std::string TexteVitesse(std::uint32_t numerateur, std::uint32_t denominateur);

// A whole quotient as a plain integer (8/1 gives "8"), any other with one decimal
// (28/10 gives "2,8").
std::string TexteDiaphragme(std::uint32_t numerateur, std::uint32_t denominateur, const std::string& separateurDecimal);

// A whole quotient as a plain integer (50/1 gives "50"), any other with two decimals
// (78/10 gives "7,80").
std::string TexteFocale(std::uint32_t numerateur, std::uint32_t denominateur, const std::string& separateurDecimal);
