#pragma once
// The choice of items as one integer, bit i for item i: the form the settings file and
// kolvo-report's -m option give it.

#include <bitset>
#include <cstdint>

#include "metadata/EnrImage.h"

// The items whose bit is set; the bits above the 27 items are ignored.
std::bitset<kNbItems> ItemsDuMasque(std::uint32_t masque);

// The sum of 2^i over every chosen item i.
std::int32_t MasqueDesItems(const std::bitset<kNbItems>& items);
