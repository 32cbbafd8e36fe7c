/*
 * Checks the search for one marker in a JPEG and the segment walk, on small files built in memory.
 * The search tests pin where the cursor stops on success and which malformed segments end the
 * search. The last test cuts one file at each length and compares the walk with the segments that
 * still fit.
 */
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
  // The start marker takes 2 bytes, the JFIF segment 8 (marker, length, four letters) and the
  // APP13 marker 2, so the cursor stops at 12, on the length field.
  EXPECT_EQ(position, 2u + 8u + 2u);
}

TEST(ChercherMarqueur, CasQuiEchouent) {
  struct Cas {
    const char* nom;
    Octets fichier;
  };
  // A JPEG length counts its own two bytes, so 0 and 1 are impossible. In those two cases a whole
  // APP1 follows, which a walk that stepped over the bad length could wrongly find.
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

// The walk over a file cut at every length: the segments that lie whole in it are walked,
// in order, and a cut one stops the walk.
TEST(ParcoursSegments, ChaqueTroncature_SeulsLesSegmentsEntiers) {
  const Octets segments[] = {SegmentJpeg(0xE0, Octets().Texte("JFIF")), SegmentJpeg(0xE1, Octets().Texte("Exif!")),
                             SegmentJpeg(0xED, Octets{1, 2})};
  const Octets fichier = Jpeg({segments[0], segments[1], segments[2]});
  for (std::size_t taille = 0; taille <= fichier.size(); ++taille) {
    const std::vector<std::uint8_t> coupe(fichier.vecteur().begin(), fichier.vecteur().begin() + taille);
    SourceMemoire source(coupe);
    Curseur curseur(source, kPositionApresSOI);
    ParcoursSegments parcours(curseur);
    std::vector<std::uint8_t> codes;
    std::uint8_t code = 0;
    std::uint16_t longueur = 0;
    while (parcours.Suivant(code) && parcours.Longueur(longueur)) {
      // The length can be readable while the segment's data is cut, so a code counts only if the
      // cursor is still good after the skip.
      parcours.Passer();
      if (curseur.Ok()) codes.push_back(code);
    }
    std::vector<std::uint8_t> entiers;
    std::size_t fin = kPositionApresSOI;
    for (const Octets& s : segments) {
      // The segments end at 10, 19 and 25: a cut at 18 bytes leaves only E0 expected, one at 19
      // adds E1.
      fin += s.size();
      if (fin <= taille) entiers.push_back(s.data()[1]);
    }
    EXPECT_EQ(codes, entiers) << taille << " octets";
  }
}
