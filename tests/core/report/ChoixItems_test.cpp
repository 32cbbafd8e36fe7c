/*
 * Checks the conversion between an integer mask and a set of 27 items, where bit i stands for item
 * i, in both directions and then as a round trip.
 */
#include "report/ChoixItems.h"

#include <gtest/gtest.h>

TEST(ChoixItems, MasqueVersItems_BitsEnTropIgnores) {
  struct Cas {
    std::uint32_t masque;
    std::size_t nbChoisis;
    bool item0, item26;
  };
  // 134217727 is 2^27 - 1, all items chosen; 1u << 27 is the first bit above them and chooses
  // none.
  const Cas cas[] = {
      {134217727u, 27, true, true},  {0u, 0, false, false},
      {0xFFFFFFFFu, 27, true, true},  // -1: the five bits above the items are ignored
      {1u << 27, 0, false, false},   {5u, 2, true, false},
      {1u << 26, 1, false, true},
  };
  for (const Cas& c : cas) {
    const std::bitset<kNbItems> items = ItemsDuMasque(c.masque);
    EXPECT_EQ(items.count(), c.nbChoisis) << c.masque;
    EXPECT_EQ(items[0], c.item0) << c.masque;
    EXPECT_EQ(items[26], c.item26) << c.masque;
  }
  EXPECT_TRUE(ItemsDuMasque(5u)[2]);
}

TEST(ChoixItems, ItemsVersMasque_AllerRetour) {
  std::bitset<kNbItems> items;
  items.set(0).set(1).set(3);
  // Items 0, 1 and 3 give 1 + 2 + 8 = 11.
  EXPECT_EQ(MasqueDesItems(items), 11);
  EXPECT_EQ(MasqueDesItems(std::bitset<kNbItems>().set()), 134217727);
  EXPECT_EQ(MasqueDesItems({}), 0);
  for (const std::uint32_t m : {0u, 11u, 134217727u, 0x5555555u}) {
    EXPECT_EQ(MasqueDesItems(ItemsDuMasque(m)), static_cast<std::int32_t>(m)) << m;
  }
  // Bits above item 26 are lost on the way, so this mask does not come back as it was.
  EXPECT_EQ(MasqueDesItems(ItemsDuMasque(0xFFFFFFFFu)), 134217727);
}
