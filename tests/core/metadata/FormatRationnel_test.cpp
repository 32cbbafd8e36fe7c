/*
 * Checks how shutter speeds, apertures and focal lengths held as fractions become text. Each table
 * pairs a numerator and denominator with the expected string, and includes exact halves and values
 * near the 32-bit signed limit, where rounding or overflow would show.
 */
#include "metadata/FormatRationnel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct Cas {
  std::uint32_t numerateur;
  std::uint32_t denominateur;
  std::string attendu;
};

constexpr std::uint32_t kInt32Max = 2147483647;

}  // namespace

TEST(TexteVitesse, ReciproqueSousUneSeconde_SecondesSinon_ArrondiAuPlusLoinDeZero) {
  // Below one second the fraction is inverted, then rounded: 3/2000 gives 666.67, so 1/667, and
  // 2/3 gives 1.5, so 1/2. From one second up the value itself is rounded: 5/2 gives 3.
  const Cas cas[] = {
      {10, 1250, "1/125"},
      {1, 3, "1/3"},
      {2, 3, "1/2"},
      {3, 2000, "1/667"},
      {1, 1, "1"},
      {5, 2, "3"},
      {3, 2, "2"},
      {30, 1, "30"},
      {7, 5, "1"},
      {kInt32Max, 1, "2147483647"},
      {1, kInt32Max, "1/2147483647"},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(TexteVitesse(c.numerateur, c.denominateur), c.attendu) << c.numerateur << "/" << c.denominateur;
  }
}

TEST(TexteDiaphragme, EntierSeulOuUneDecimale) {
  // The decimal goes only when the division is exact: 8/1 gives 8, but 199/100, rounded up to two,
  // keeps its zero.
  const Cas cas[] = {
      {28, 10, "2,8"},
      {8, 1, "8"},
      {56, 10, "5,6"},
      {3, 20, "0,2"},
      {199, 100, "2,0"},
      {5, 100, "0,1"},
      {4, 100, "0,0"},
      {kInt32Max, 2, "1073741823,5"},
      {kInt32Max, kInt32Max - 1, "1,0"},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(TexteDiaphragme(c.numerateur, c.denominateur, ","), c.attendu) << c.numerateur << "/" << c.denominateur;
  }
}

TEST(TexteFocale, EntierSeulOuDeuxDecimales) {
  // 1/200 is exactly half a hundredth and rounds up to 0,01; 1/201 falls just below and gives
  // 0,00.
  const Cas cas[] = {
      {78, 10, "7,80"}, {50, 1, "50"},    {1, 3, "0,33"},   {2, 3, "0,67"},
      {1, 8, "0,13"},   {1, 200, "0,01"}, {1, 201, "0,00"}, {kInt32Max, 3, "715827882,33"},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(TexteFocale(c.numerateur, c.denominateur, ","), c.attendu) << c.numerateur << "/" << c.denominateur;
  }
}

TEST(TexteFocale, SeparateurDesReglages) {
  EXPECT_EQ(TexteFocale(78, 10, "."), "7.80");
  EXPECT_EQ(TexteDiaphragme(28, 10, "."), "2.8");
  // This separator takes several bytes in UTF-8, so it must be handled as a string and not as one
  // char.
  EXPECT_EQ(TexteDiaphragme(28, 10, "٫"), "2٫8");
}
