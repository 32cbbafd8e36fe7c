#include "report/EcrireRTF.h"

#include <cctype>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LireRTF.h"
#include "metadata/Texte.h"

namespace {

using namespace lire_rtf;
Document Lire(const std::string& rtf) { return LireRTF(rtf); }

std::string Rtf(const std::vector<TLigneFormatee>& lignes) {
  std::ostringstream sortie;
  EcrireRTF(sortie, lignes);
  return sortie.str();
}

}  // namespace

TEST(EcrireRTF, Document_StylesTaillesRetraitsEtCouleurs) {
  TSegment titre = Segment("\"/photos/\" - 1 image", kStyleGras, 12);
  titre.couleurDefaut = false;
  titre.couleur = kBleu;
  const std::vector<TLigneFormatee> lignes = {
      {0, {titre}},
      {0, {Segment("", kStyleGras, 10)}},
      {8, {Segment("EXIF :", kStyleGras, 8)}},
      {16, {Segment("Focale :", kStyleSouligne, 8), Segment(" 50 mm", kStyleAucun, 8)}},
      {16, {Segment("barré", kStyleItalique | kStyleBarre, 9)}},
  };
  const std::string rtf = Rtf(lignes);
  ASSERT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  const Document doc = Lire(rtf);
  EXPECT_TRUE(doc.groupesEquilibres);
  EXPECT_TRUE(doc.unSeulGroupeRacine);
  ASSERT_EQ(doc.couleurs.size(), 2u);
  EXPECT_EQ(doc.couleurs[1], (std::vector<int>{0, 0, 255}));

  ASSERT_EQ(doc.paragraphes.size(), 5u);
  const Passage& t = doc.paragraphes[0].runs.at(0);
  EXPECT_EQ(t.texte, "\"/photos/\" - 1 image");
  EXPECT_TRUE(t.gras);
  EXPECT_EQ(t.demiPoints, 24);
  EXPECT_EQ(t.couleur, 1);
  EXPECT_EQ(doc.paragraphes[1].Texte(), "");
  EXPECT_EQ(doc.paragraphes[1].runs.at(0).demiPoints, 20);
  EXPECT_EQ(doc.paragraphes[2].retraitTwips, 160);
  EXPECT_EQ(doc.paragraphes[3].retraitTwips, 320);
  ASSERT_EQ(doc.paragraphes[3].runs.size(), 2u);
  EXPECT_EQ(doc.paragraphes[3].runs[0].texte, "Focale :");
  EXPECT_TRUE(doc.paragraphes[3].runs[0].souligne);
  EXPECT_FALSE(doc.paragraphes[3].runs[1].souligne);
  EXPECT_EQ(doc.paragraphes[3].runs[1].texte, " 50 mm");
  EXPECT_EQ(doc.paragraphes[3].runs[1].demiPoints, 16);
  EXPECT_EQ(doc.paragraphes[3].runs[1].couleur, 0);
  const Passage& b = doc.paragraphes[4].runs.at(0);
  EXPECT_EQ(b.texte, "barré");
  EXPECT_TRUE(b.italique && b.barre && !b.gras);
  EXPECT_EQ(b.demiPoints, 18);
}

// Metadata texts come from files: whatever they hold, they stay text of their own line.
TEST(EcrireRTF, TextesHostiles_RestentDuTexte) {
  const std::string hostiles[] = {
      "}{\\rtf1 {\\b pirate}}",
      "\\par\\pard\\li9999 x",
      "fin}",
      "\\'e9\\u233?",
      "Légende éèà ÿ €‰",
      "émoji 😀 et 𝄞",
      "tab\tulation",
      std::string("contr\x01ole\x7f"),
      "\xE9t\xE9 cp1252",  // not UTF-8: read as Windows-1252, as the readers store it
  };
  std::vector<TLigneFormatee> lignes;
  for (const std::string& h : hostiles) lignes.push_back({0, {Segment(h, kStyleAucun, 8)}});
  const std::string rtf = Rtf(lignes);
  for (const char c : rtf) {
    const auto o = static_cast<unsigned char>(c);
    EXPECT_TRUE(o == '\n' || (o >= 0x20 && o < 0x7F)) << "raw byte " << int{o};
  }
  const Document doc = Lire(rtf);
  EXPECT_TRUE(doc.groupesEquilibres);
  EXPECT_TRUE(doc.unSeulGroupeRacine);
  ASSERT_EQ(doc.paragraphes.size(), std::size(hostiles));
  for (std::size_t i = 0; i < std::size(hostiles); ++i) {
    EXPECT_EQ(doc.paragraphes[i].Texte(), VersUtf8(hostiles[i]));
    EXPECT_EQ(doc.paragraphes[i].retraitTwips, 0);
  }
}

TEST(TexteRTF, EchappementsUnicode_SeizeBitsSignes) {
  struct Cas {
    std::string texte;
    std::string attendu;
  };
  const Cas cas[] = {
      {"a{b}c\\", "a\\{b\\}c\\\\"},
      {"é", "\\u233\\'e9"},
      {"€", "\\u8364?"},
      {"\xEF\xBF\xBD", "\\u-3?"},                  // U+FFFD: above 32767, written negative
      {"😀", "\\u-10179?\\u-8704?"},              // U+1F600 as a surrogate pair
      {"\t", "\\tab "},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(TexteRTF(c.texte), c.attendu) << c.texte;
  }
}
