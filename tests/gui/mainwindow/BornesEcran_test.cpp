// The window's remembered bounds against the screens of today, two side by side here.

#include "mainwindow/BornesEcran.h"

#include <gtest/gtest.h>

namespace {

const QList<QRect> kDeuxEcrans{QRect(0, 0, 1920, 1050), QRect(1920, 0, 1280, 1024)};
// What the frame adds to the bounds in width and height, so the largest bounds the first screen
// can hold are 1920 - 8 = 1912 by 1050 - 34 = 1016.
const QSize kCadre(8, 34);
const QSize kMinimum(781, 566);

}  // namespace

TEST(RamenerSurEcrans, GardeCeQuiTient_RameneLeReste) {
  struct Cas {
    const char* quoi;
    TRectangle bornes;
    QRect attendues;
  };
  // Bounds that overflow move back only as far as needed: 1050 - 34 - 700 = 316 at the bottom of
  // the first screen, 3200 - 8 - 900 = 2292 at the right of the second. The straddling row has 120
  // columns on the first screen and 880 on the second, hence x = 1920.
  const Cas cas[] = {
      {"sur le premier écran", {100, 50, 900, 700}, QRect(100, 50, 900, 700)},
      {"sur le second écran", {2000, 100, 1000, 800}, QRect(2000, 100, 1000, 800)},
      {"à cheval, surtout sur le second", {1800, 100, 1000, 800}, QRect(1920, 100, 1000, 800)},
      {"le cadre dépasse en bas", {100, 400, 900, 700}, QRect(100, 316, 900, 700)},
      {"trop grande: la taille de l'écran", {100, 50, 2147483647, 2147483647}, QRect(0, 0, 1912, 1016)},
      {"loin à gauche: l'écran le plus près", {-100000, 50, 900, 700}, QRect(0, 50, 900, 700)},
      {"loin à droite: l'écran le plus près", {2147483647, 50, 900, 700}, QRect(2292, 50, 900, 700)},
      {"sous le minimum", {100, 50, -5, 0}, QRect(100, 50, 781, 566)},
      {"écran disparu sous la fenêtre", {5000, 3000, 900, 700}, QRect(2292, 290, 900, 700)},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(RamenerSurEcrans(c.bornes, kCadre, kDeuxEcrans, kMinimum), c.attendues) << c.quoi;
  }
}

// The minimum size wins over the screen's: 781 × 566 cannot fit in 640 × 480, so the overflow goes
// right and down from the screen's own corner, at y = 20 here.
TEST(RamenerSurEcrans, EcranPlusPetitQueLeMinimum_ALOrigineDeLEcran) {
  const QRect r = RamenerSurEcrans({500, 500, 900, 700}, kCadre, {QRect(0, 20, 640, 480)}, kMinimum);
  EXPECT_EQ(r, QRect(0, 20, 781, 566));
}
