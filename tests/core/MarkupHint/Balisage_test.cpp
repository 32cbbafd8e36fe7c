#include "MarkupHint/Balisage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BalisageFactice.h"

namespace {

// The lines of a measured text joined by CR, as the hint shows them.
std::string JoindreLignes(const std::vector<std::string>& lignes) {
  std::string texte;
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    if (i > 0) texte += '\r';
    texte += lignes[i];
  }
  return texte;
}

constexpr int N = TMesureurFactice::kNormal;
constexpr int G = TMesureurFactice::kGras;
constexpr int S = TMesureurFactice::kSouligne;
constexpr std::size_t kAucune = std::string_view::npos;

TEST(ChercherBalise, PremierChevronDebutLaBalise_PremierFermantLaFinit) {
  struct Cas {
    bool ouvrante;
    std::string reste;
    std::size_t position;
    std::size_t longueur;
    std::string lettres;
  };
  const Cas cas[] = {
      {true, "<SG>EXIF</SG/>", 0, 4, "SG"},
      {true, "Ajouter <CT>x", 8, 4, "CT"},
      {true, "<<G>", 0, 4, "<G"},
      {true, "", kAucune, 0, ""},
      {true, "sans balise", kAucune, 0, ""},
      {true, "a > <SG>x</SG/>", kAucune, 0, ""},  // a ">" before the tag
      {true, "a < b <SG>x", kAucune, 0, ""},      // a "<" that begins no tag
      {true, "<SG", kAucune, 0, ""},              // cut at the end of the line
      {true, "<S>", kAucune, 0, ""},
      {true, "<SGX>", kAucune, 0, ""},
      {true, "<\xC3\xA9G>x", 0, 5, "\xC3G"},   // a letter outside ASCII is one character
      {true, "<\xC3\xA9>x", kAucune, 0, ""},   // ... so this is one character, not two
      {true, "<\xE2\x82>", 0, 4, "\xE2\x82"},  // a broken sequence: each byte a character
      {false, "x</SG/>y", 1, 6, ""},
      {false, "<SG>EXIF</SG/>", 8, 6, ""},
      {false, "</\xC3\xA9\xC3\xA9/>", 0, 8, ""},
      {false, "x/></SG/>", kAucune, 0, ""},  // a "/>" before the tag
      {false, "</S/>", kAucune, 0, ""},
      {false, "</SGX/>", kAucune, 0, ""},
      {false, "</SG>", kAucune, 0, ""},
      {false, "</SG/", kAucune, 0, ""},
  };
  for (const Cas& c : cas) {
    const TBaliseTrouvee b = ChercherBalise(c.ouvrante, c.reste);
    EXPECT_EQ(b.Position, c.position) << c.reste;
    if (!b.Trouvee()) continue;
    EXPECT_EQ(b.Longueur, c.longueur) << c.reste;
    if (c.ouvrante) {
      EXPECT_EQ(std::string({b.Placement, b.Style}), c.lettres) << c.reste;
    }
  }
}

TEST(DecouperLignes, CrLfEtCrLf_SansLigneVideALaFin) {
  struct Cas {
    std::string texte;
    std::vector<std::string_view> lignes;
  };
  const Cas cas[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR are two breaks
      {"a\r\n", {"a"}},
      {"\n", {""}},
      {"a\n\nb\r\n\r\n", {"a", "", "b", ""}},
  };
  for (const Cas& c : cas) EXPECT_EQ(DecouperLignes(c.texte), c.lignes) << c.texte;
}

// The text without tags and the measured width, malformed lines drawn literally from the
// first tag that fails.
TEST(TraiterTexte, TexteSansBalisesEtLargeur) {
  struct Cas {
    std::string texte;
    std::string sansBalises;
    int largeur;
  };
  const Cas cas[] = {
      {"Ajouter toutes les données <SG>EXIF</SG/>", "Ajouter toutes les données EXIF", 27 * N + 4 * G},
      {"/home/moi/Photos/2004/", "/home/moi/Photos/2004/", 22 * N},
      {"a > b <SG>x</SG/>", "a > b <SG>x</SG/>", 17 * N},
      {"a < b <SG>x</SG/>", "a < b <SG>x</SG/>", 17 * N},
      {"a <SG>x</SG/b/>", "a <SG>x</SG/b/>", 15 * N},
      // an unclosed span stays literal, yet its P still widens the text
      {"début <PG>milieu", "début <PG>milieu", 16 * N + 32},
      {"<PG>Titre</PG/>", "Titre", 5 * G + 32},
      {"<SG>a</SG/> et <CS>b</CS/> puis <xx>c</xx/>", "a et b puis c", 1 * G + 4 * N + 1 * S + 6 * N + 1 * N},
      {"<SG>x</SG/>y</SG/>", "xy</SG/>", 1 * G + 7 * N},
      {"<SG><CG>x</SG/></SG/>", "<CG>x</SG/>", 5 * G + 6 * N},  // no nesting: the inner tag is text
      {"<sg>x</sg/>", "x", 1 * N},                              // lower-case letters change nothing
      {"été <TT>hiver</TT/>", "été hiver", 4 * N + 5 * TMesureurFactice::kGrasSouligne},
      // an L span is not drawn, yet its width counts
      {"<LS>----------</LS/>", "----------", 10 * S},
      {"un\r\ndeux <SG>trois</SG/>\nquatre\r", "un\rdeux trois\rquatre", 5 * N + 5 * G},
      {"a\n\rb", "a\r\rb", 1 * N},
      {"", "", 0},
  };
  for (const Cas& c : cas) {
    TMesureurFactice mesureur;
    const TMesureBalisage m = MesurerBalisage(mesureur, c.texte);
    EXPECT_EQ(JoindreLignes(m.Lignes), c.sansBalises) << c.texte;
    EXPECT_EQ(m.Largeur, c.largeur) << c.texte;
  }
}

TEST(TexteSansBalisage, LignesSansBalisesJointesParSautDeLigne) {
  const std::pair<std::string, std::string> cas[] = {
      {"Enlever toutes les données <SG>IPTC</SG/>", "Enlever toutes les données IPTC"},
      {"<PG>Titre</PG/>\r\nun <xx>a</xx/>\rdeux", "Titre\nun a\ndeux"},
      {"a < b <SG>x</SG/>", "a < b <SG>x</SG/>"},
      {"\nsuite", "\nsuite"},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(TexteSansBalisage(texte), attendu) << texte;
}

TEST(TraiterTexte, MesureLesMorceauxEntiers_PasCaractereParCaractere) {
  // widths are asked for whole pieces, so that a real font may kern within them
  TMesureurFactice mesureur;
  MesurerBalisage(mesureur, "Ajouter toutes les données <SG>EXIF</SG/>\n<CG>é</CG/>");
  EXPECT_EQ(mesureur.Demandes, (std::vector<std::string>{"Ajouter toutes les données ", "EXIF", "", "", "é", ""}));
}

TEST(TraiterTexte, LaLargeurLaPlusGrandeEtLesLignesGardees) {
  TMesureurFactice mesureur;
  TBalisage balisage(mesureur);
  std::string texte = "court\r\n<SG>une ligne bien plus longue</SG/>\nmoyenne";
  EXPECT_EQ(balisage.TraiterTexte(false, texte, {}), 26 * G);
  EXPECT_EQ(balisage.Lignes(), (std::vector<std::string>{"court", "une ligne bien plus longue", "moyenne"}));
  // a second pass starts afresh: no P seen before, no width kept
  std::string autre = "<PG>x</PG/>";
  EXPECT_EQ(balisage.TraiterTexte(false, autre, {}), 1 * G + 32);
  std::string sansP = "ab";
  EXPECT_EQ(balisage.TraiterTexte(false, sansP, {}), 2 * N);
}

std::vector<std::string> Peindre(const std::string& texte, const TRectangleBalisage& r) {
  TMesureurFactice mesureur;
  TPeintreFactice peintre;
  PeindreBalisage(mesureur, peintre, texte, r);
  return peintre.Traces;
}

TEST(TraiterTexte, PeintTextesEtTraitsALeurPlace) {
  // a client area of 100 pixels from x = 1, y = 1; a line is 12 high, so its middle is 7
  const TRectangleBalisage r{1, 1, 101, 40};
  struct Cas {
    std::string texte;
    std::vector<std::string> traces;
  };
  const Cas cas[] = {
      {"Ajouter <SG>EXIF</SG/>", {"T 1,1 N Ajouter ", "T 49,1 G EXIF"}},
      // centred, and what follows goes on from the widths before it, not from the drawing
      {"ab <CG>cd</CG/> ef", {"T 1,1 N ab ", "T 43,1 G cd", "T 35,1 N  ef"}},
      // centred with the span wider than the area: the half is truncated toward zero
      {"<CS>123456789012345</CS/>", {"T -1,1 S 123456789012345"}},
      {"<PS>cd</PS/>", {"T 44,1 S cd", "R 1..36 @7", "R 66..101 @7"}},
      {"<PG>cd</PG/>", {"T 43,1 G cd", "R 1..35 @7", "R 67..101 @7"}},
      {"<LS>----</LS/>", {"R 1..101 @7"}},
      {"<LG>----</LG/>x", {"R 1..101 @5", "R 1..101 @9", "T 33,1 N x"}},
      {"<LT>--</LT/>", {"R 1..101 @5", "R 1..101 @9"}},
      {"<L >--</L />", {"R 1..101 @5", "R 1..101 @9"}},
      {"<XG>a</XG/><XS>b</XS/>", {"T 1,1 G a", "T 9,1 S b"}},
      // each line goes down by its own height: 12, then 16 for a line with two "|"
      {"a\nb||\r\nc", {"T 1,1 N a", "T 1,13 N b||", "T 1,29 N c"}},
      {"a > <SG>b</SG/>", {"T 1,1 N a > <SG>b</SG/>"}},
  };
  for (const Cas& c : cas) EXPECT_EQ(Peindre(c.texte, r), c.traces) << c.texte;
}

TEST(TraiterTexte, PeindreLaisseLeTexteEtRendLeSeulElargissement) {
  TMesureurFactice mesureur;
  TPeintreFactice peintre;
  TBalisage balisage(mesureur, &peintre);
  std::string texte = "<PG>Titre</PG/>\nsuite";
  EXPECT_EQ(balisage.TraiterTexte(true, texte, {0, 0, 200, 30}), 32);
  EXPECT_EQ(texte, "<PG>Titre</PG/>\nsuite");
  EXPECT_EQ(balisage.Lignes(), (std::vector<std::string>{"Titre", "suite"}));
}

}  // namespace
