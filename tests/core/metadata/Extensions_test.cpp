#include "metadata/Extensions.h"

#include "metadata/Formats.h"

#include <gtest/gtest.h>

TEST(Extensions, ComparaisonSansCasseSurLaDerniereExtension) {
  EXPECT_EQ(ExtensionMajuscule("img.tar.jpeg"), ".JPEG");
  EXPECT_EQ(ExtensionMajuscule("sans"), "");
  EXPECT_TRUE(EstFichierJPEG("a.jpeg"));
  EXPECT_TRUE(EstFichierJPEG("b.Jpg"));
  EXPECT_FALSE(EstFichierJPEG("c.jpg.txt"));
  EXPECT_TRUE(EstCRW("x.Crw"));
  EXPECT_TRUE(EstTypeImage("x.cr2"));
  EXPECT_TRUE(EstTypeImage("x.png"));
  EXPECT_FALSE(EstTypeImage("scan.tiff"));
  EXPECT_FALSE(EstTypeImage("notes.txt"));
  EXPECT_FALSE(EstTypeImage("JPG"));
}

// A container's row names the reader of its boxes or chunks; no other row has one.
TEST(Formats, LecteurDeConteneur_SeulementPourLesConteneurs) {
  for (const TFormat& f : kFormats) {
    EXPECT_EQ(f.lecteur == ELecteur::kConteneur, f.conteneur != nullptr) << f.extensions[0];
  }
}
