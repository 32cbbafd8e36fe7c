/*
 * Writes formatted rows as RTF and reads the result back with a small RTF reader, so that most
 * checks bear on what a reader understands and not on the exact bytes. The saved form, from
 * EcrireRTF, is checked for styles, sizes, indents and colours, and for texts that look like RTF.
 * TexteRTF is checked byte for byte on its escapes. The compact form is then held against the
 * saved one: same document once read, fewer bytes.
 */
#include "report/EcrireRTF.h"

#include <cctype>
#include <cstdint>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "LireRTF.h"
#include "metadata/Texte.h"

namespace {

using namespace lire_rtf;
Document Lire(const std::string& rtf) { return LireRTF(rtf); }

// Gives the saved form, which also serves as the reference for the compact one.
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
  // rfind limited to position 0 tests that the text starts with this header, without searching
  // further.
  ASSERT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  const Document doc = Lire(rtf);
  EXPECT_TRUE(doc.groupesEquilibres);
  EXPECT_TRUE(doc.unSeulGroupeRacine);
  // Entry 0 of the colour table stands for the default colour, so the only colour used here is
  // number 1, and runs without a colour read back as 0.
  ASSERT_EQ(doc.couleurs.size(), 2u);
  EXPECT_EQ(doc.couleurs[1], (std::vector<int>{0, 0, 255}));

  ASSERT_EQ(doc.paragraphes.size(), 5u);
  const Passage& t = doc.paragraphes[0].runs.at(0);
  EXPECT_EQ(t.texte, "\"/photos/\" - 1 image");
  EXPECT_TRUE(t.gras);
  // RTF counts sizes in half-points: 12 points read back as 24, 10 as 20 and 9 as 18.
  EXPECT_EQ(t.demiPoints, 24);
  EXPECT_EQ(t.couleur, 1);
  EXPECT_EQ(doc.paragraphes[1].Texte(), "");
  // An empty row still has a run carrying its size; without it the blank line would lose its
  // 10-point height.
  EXPECT_EQ(doc.paragraphes[1].runs.at(0).demiPoints, 20);
  // Indents are read in twips, twenty to a point: 8 becomes 160 and 16 becomes 320.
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
  // The first texts would close the document's group, open another or start a paragraph if their
  // braces and backslashes went out unescaped. The others bring characters outside ASCII, some
  // beyond 16 bits, and control characters.
  const std::string hostiles[] = {
      "}{\\rtf1 {\\b pirate}}", "\\par\\pard\\li9999 x", "fin}",         "\\'e9\\u233?",
      "Légende éèà ÿ €‰",       "émoji 😀 et 𝄞",          "tab\tulation", std::string("contr\x01ole\x7f"),
      "\xE9t\xE9 cp1252",  // not UTF-8: read as Windows-1252, as the readers store it
  };
  std::vector<TLigneFormatee> lignes;
  for (const std::string& h : hostiles) lignes.push_back({0, {Segment(h, kStyleAucun, 8)}});
  const std::string rtf = Rtf(lignes);
  // The output has to be plain 7-bit text, with the line feed as its only control character. Tabs,
  // 0x01, 0x7F and accented letters must therefore be written some other way.
  for (const char c : rtf) {
    const auto o = static_cast<unsigned char>(c);
    EXPECT_TRUE(o == '\n' || (o >= 0x20 && o < 0x7F)) << "raw byte " << int{o};
  }
  const Document doc = Lire(rtf);
  EXPECT_TRUE(doc.groupesEquilibres);
  EXPECT_TRUE(doc.unSeulGroupeRacine);
  // An interpreted \par would add a paragraph and a stray brace could cut the document short, so
  // the count alone already catches much.
  ASSERT_EQ(doc.paragraphes.size(), std::size(hostiles));
  for (std::size_t i = 0; i < std::size(hostiles); ++i) {
    // The expected text goes through VersUtf8 because the last sample is not UTF-8: its E9 bytes
    // come back from the document as the UTF-8 "é".
    EXPECT_EQ(doc.paragraphes[i].Texte(), VersUtf8(hostiles[i]));
    // Catches the "\li9999" of the second sample being obeyed as an indent instead of shown.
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
      {"\xEF\xBF\xBD", "\\u-3?"},    // U+FFFD: above 32767, written negative
      {"😀", "\\u-10179?\\u-8704?"},  // U+1F600 as a surrogate pair
      {"\t", "\\tab "},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(TexteRTF(c.texte), c.attendu) << c.texte;
  }
}

// The clipboard's compact form says each attribute only where it changes: a reader makes of
// it the same paragraphs, runs and attributes as of the saved form, in fewer bytes.
TEST(EcrireRTFCompact, LuCommeLaFormeSauvegardee_EnMoinsDOctets) {
  TSegment bleu = Segment("titre", kStyleGras, 12);
  bleu.couleurDefaut = false;
  bleu.couleur = kBleu;
  TSegment rouge = Segment("rouge", kStyleAucun, 8);
  rouge.couleurDefaut = false;
  rouge.couleur = TCouleur{200, 0, 0};
  // The last group matters because the compact form puts texts close behind control words. A "0"
  // straight after \b would read as \b0 and turn bold off, and a "1" straight after an indent
  // would lengthen its number, so a delimiter has to stand between them.
  const std::vector<std::vector<TLigneFormatee>> cas = {
      // a report's lines: title, empty line, image, group, items, the break between blocks
      {{0, {bleu}},
       {0, {Segment("", kStyleGras, 10)}},
       {0, {Segment("1) a.jpg :", kStyleGras, 10)}},
       {8, {Segment("EXIF :", kStyleGras, 8)}},
       {16, {Segment("Focale :", kStyleSouligne, 8), Segment(" 50 mm", kStyleAucun, 8)}},
       {16, {Segment("Marque :", kStyleSouligne, 8), Segment(" Canon ", kStyleAucun, 8)}},
       {16, {Segment("", kStyleAucun, 8)}},
       {0, {Segment("2) b.jpg :", kStyleGras, 10)}}},
      // every attribute on, then off, then on again; colours back and forth
      {{4, {Segment("tout", kStyleGras | kStyleItalique | kStyleSouligne | kStyleBarre, 9), rouge, bleu}},
       {0, {Segment("rien", kStyleAucun, 12), Segment(" puis", kStyleItalique, 12)}},
       {4, {rouge, Segment("", kStyleBarre, 9)}},
       {4, {Segment(" blancs au début", kStyleAucun, 9)}}},
      // texts that begin with what a control word could swallow
      {{0, {Segment("0 chiffre", kStyleGras, 8), Segment("-tiret", kStyleAucun, 8)}},
       {8, {Segment("1 ligne", kStyleAucun, 8)}},
       {0, {Segment("}{\\b x", kStyleSouligne, 8), Segment("émoji 😀 \xE9t\xE9", kStyleAucun, 8)}}},
  };
  for (std::size_t k = 0; k < cas.size(); ++k) {
    SCOPED_TRACE(k);
    std::ostringstream compact;
    EcrireRTFCompact(compact, cas[k]);
    // Both forms go through the same reader, so the comparison needs no expected bytes and holds
    // even if the way of writing changes.
    const std::string sauve = Rtf(cas[k]);
    const Document attendu = Lire(sauve);
    const Document lu = Lire(compact.str());
    EXPECT_TRUE(lu.groupesEquilibres);
    EXPECT_TRUE(lu.unSeulGroupeRacine);
    EXPECT_EQ(lu.couleurs, attendu.couleurs);
    ASSERT_EQ(lu.paragraphes.size(), attendu.paragraphes.size());
    for (std::size_t p = 0; p < lu.paragraphes.size(); ++p) {
      const Paragraphe& a = attendu.paragraphes[p];
      const Paragraphe& l = lu.paragraphes[p];
      EXPECT_EQ(l.retraitTwips, a.retraitTwips) << p;
      // Empty runs count too: the compact form may shorten the attributes but not drop or merge
      // runs. The ASSERT also keeps the indexing below in range.
      ASSERT_EQ(l.runs.size(), a.runs.size()) << p;
      for (std::size_t r = 0; r < l.runs.size(); ++r) {
        const Passage& x = l.runs[r];
        const Passage& y = a.runs[r];
        EXPECT_EQ(x.texte, y.texte) << p << " " << r;
        // Compares the attributes in force at each run, whether they were written there or carried
        // over from an earlier one.
        EXPECT_EQ(std::tie(x.gras, x.italique, x.souligne, x.barre, x.demiPoints, x.couleur),
                  std::tie(y.gras, y.italique, y.souligne, y.barre, y.demiPoints, y.couleur))
            << p << " " << r;
      }
    }
    EXPECT_LT(compact.str().size(), sauve.size());
  }
}
