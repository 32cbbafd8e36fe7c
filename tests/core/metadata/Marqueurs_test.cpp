#include "metadata/Marqueurs.h"

#include <gtest/gtest.h>

#include "Octets.h"

namespace {

bool Chercher(const Octets& fichier, std::uint8_t code, std::uint64_t* position = nullptr) {
  SourceMemoire source(fichier.vecteur());
  Curseur curseur(source);
  const bool trouve = ChercherMarqueur(curseur, true, code);
  if (position) *position = curseur.Position();
  return trouve;
}

}  // namespace

TEST(ChercherMarqueur, TrouveLeSegmentApresDAutres_CurseurSurLaLongueur) {
  const Octets fichier = Jpeg({SegmentJpeg(0xE0, Octets().Texte("JFIF")), SegmentJpeg(0xED, Octets{1, 2})});
  std::uint64_t position = 0;
  ASSERT_TRUE(Chercher(fichier, kMarqueurAPP13, &position));
  EXPECT_EQ(position, 2u + 8u + 2u);
}

TEST(ChercherMarqueur, CasQuiEchouent) {
  struct Cas { const char* nom; Octets fichier; };
  const Cas cas[] = {
      {"octet autre que 0xFF", Jpeg({Octets{0x00, 0xE1}})},
      // a fill byte makes FF FF a marker whose length is E1 and the next byte
      {"octet de remplissage", Jpeg({Octets{0xFF}, SegmentJpeg(0xE1, Octets().Texte("Exif"))})},
      {"fin de fichier", Jpeg({SegmentJpeg(0xE0, Octets{1})})},
      {"longueur 0", Jpeg({Octets{0xFF, 0xE0, 0x00, 0x00}, SegmentJpeg(0xE1, Octets{1})})},
      {"longueur 1", Jpeg({Octets{0xFF, 0xE0, 0x00, 0x01}, SegmentJpeg(0xE1, Octets{1})})},
      {"segment au-dela de la fin", Jpeg({Octets{0xFF, 0xE0, 0xFF, 0xF0}})},
  };
  for (const Cas& c : cas) EXPECT_FALSE(Chercher(c.fichier, kMarqueurAPP1)) << c.nom;
}
