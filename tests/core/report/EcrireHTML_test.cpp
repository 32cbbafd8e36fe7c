#include "report/EcrireHTML.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(TexteHTML, BalisesEtGuillemets_EchappesAutresOctetsWindows1252) {
  struct Cas { const char* texte; const char* attendu; };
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
  EXPECT_NE(html.find("font-size:12pt;font-weight:bold;color:#0000ff\">&quot;/photos/&quot; - 1 image</span>"),
            std::string::npos) << html;
  EXPECT_NE(html.find("margin-left:0pt\"><span style=\"font-size:12pt\"></span><br></p>"), std::string::npos) << html;
  EXPECT_NE(html.find("margin-left:16pt\"><span style=\"font-size:8pt;text-decoration:underline\">Marque :</span>"
                      "<span style=\"font-size:8pt\"> &lt;Canon&gt; </span></p>"),
            std::string::npos) << html;
  // three paragraphs, nothing of the texts outside an element
  std::size_t n = 0;
  for (std::size_t p = html.find("<p "); p != std::string::npos; p = html.find("<p ", p + 1)) ++n;
  EXPECT_EQ(n, 3u);
}

}  // namespace
