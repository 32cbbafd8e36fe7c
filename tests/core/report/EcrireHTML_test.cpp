#include "report/EcrireHTML.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(TexteHTML, BalisesEtGuillemets_EchappesAutresOctetsWindows1252) {
  struct Cas {
    const char* texte;
    const char* attendu;
  };
  const Cas cas[] = {
      {"a<b>&c", "a&lt;b&gt;&amp;c"},
      {"\"x\" 'y'", "&quot;x&quot; &#39;y&#39;"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"caf\xE9", "caf\xC3\xA9"},  // not UTF-8: taken as Windows-1252
      {"d\xC3\xA9j\xC3\xA0", "d\xC3\xA9j\xC3\xA0"},
  };
  for (const Cas& c : cas) EXPECT_EQ(TexteHTML(c.texte), c.attendu) << c.texte;
}

TEST(EcrireHTML, UnParagrapheParLigne_StylesRetraitsCouleur) {
  std::vector<TLigneFormatee> lignes;
  TSegment titre = Segment("\"/photos/\" - 1 image", kStyleGras, 12);
  titre.couleurDefaut = false;
  titre.couleur = kBleu;
  lignes.push_back({0, {titre}});
  lignes.push_back({0, {Segment("", kStyleAucun, 12)}});
  lignes.push_back({16, {Segment("Marque :", kStyleSouligne, 8), Segment(" <Canon> ", kStyleAucun, 8)}});
  std::ostringstream sortie;
  EcrireHTML(sortie, lignes);
  const std::string html = sortie.str();
  // the attributes are those of classes: none is repeated on an element
  EXPECT_EQ(html.find(" style="), std::string::npos) << html;
  EXPECT_NE(html.find(".r1{margin-left:21px}"), std::string::npos) << html;
  EXPECT_NE(html.find("{font-size:12pt;font-weight:bold;font-style:normal;color:#0000ff}"), std::string::npos) << html;
  EXPECT_NE(html.find("{font-size:8pt;font-weight:normal;font-style:normal;text-decoration:underline}"),
            std::string::npos)
      << html;
  // the plain 8-point run, the only one without a decoration, is the body's and goes bare;
  // the label, the body's style underlined, is said by HTML's own tag
  EXPECT_NE(html.find("body{font-size:8pt;font-weight:normal;font-style:normal}"), std::string::npos) << html;
  EXPECT_NE(html.find("<p><span class=s0>&quot;/photos/&quot; - 1 image</span></p>"), std::string::npos) << html;
  EXPECT_NE(html.find("<p><span class=s1><br></span></p>"), std::string::npos) << html;
  EXPECT_NE(html.find("<p class=r1><u>Marque :</u> &lt;Canon&gt; </p>"), std::string::npos) << html;
  // three paragraphs, nothing of the texts outside an element
  std::size_t n = 0;
  for (std::size_t p = html.find("<p"); p != std::string::npos; p = html.find("<p", p + 1)) ++n;
  EXPECT_EQ(n, 3u);
}

}  // namespace
