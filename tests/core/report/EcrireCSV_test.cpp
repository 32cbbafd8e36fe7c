#include "report/EcrireCSV.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "report/EcrireTexte.h"

TEST(ChampCSV, GuillemetsEtFormules) {
  struct Cas {
    std::string champ;
    std::string attendu;
  };
  const Cas cas[] = {
      {"simple", "simple"},
      {"", ""},
      {"7,80", "\"7,80\""},
      {"dit \"oui\"", "\"dit \"\"oui\"\"\""},
      {"deux\nlignes", "\"deux\nlignes\""},
      {"retour\r", "\"retour\r\""},
      {"a;b|c", "a;b|c"},
      {"=SOMME(A1:A9)", "'=SOMME(A1:A9)"},
      {"+33 1", "'+33 1"},
      {"-2", "'-2"},
      {"@lien", "'@lien"},
      {"\tcache", "'\tcache"},
      {"=1,2", "\"'=1,2\""},
      {"a=b", "a=b"},
  };
  for (const Cas& c : cas) EXPECT_EQ(ChampCSV(c.champ), c.attendu) << c.champ;
}

// Every CSV decodes as UTF-8: a name that is not is written as the window shows it; control
// characters are shown, line breaks kept for the quotes to hold.
TEST(ChampCSV, Utf8_ControlesVisibles) {
  struct Cas {
    std::string champ;
    std::string attendu;
  };
  const Cas cas[] = {
      {"caf\xE9.jpg", "caf\xC3\xA9.jpg"},
      {"\x93"
       "a,b\x94",
       "\"\xE2\x80\x9C"
       "a,b\xE2\x80\x9D\""},
      {"x\x1B[2J\xC2\x9B", "x\xE2\x90\x9B[2J\\x9B"},
      {"\x1B=1", "\xE2\x90\x9B=1"},  // shown, no longer a formula's start
      {"a\r\nb\tc", "\"a\r\nb\tc\""},
  };
  for (const Cas& c : cas) EXPECT_EQ(ChampCSV(c.champ), c.attendu) << c.champ;
}

TEST(EcrireCSV, RangeesSansSeparateurFinal) {
  TRapport r;
  r.separateur = ",";
  for (const auto& ligne :
       {std::vector<std::string>{"Chemin", "Image", "Focale"}, std::vector<std::string>{"/p/", "a.jpg", "7,80"},
        std::vector<std::string>{"/p/", "b.jpg", ""}}) {
    r.brut.CommencerLigne();
    for (const std::string& champ : ligne) r.brut.AjouterChamp(champ);
  }
  std::ostringstream csv;
  EcrireCSV(csv, r);
  // records end with CRLF, as RFC 4180 has them
  EXPECT_EQ(csv.str(), "Chemin,Image,Focale\r\n/p/,a.jpg,\"7,80\"\r\n/p/,b.jpg,\r\n");

  // the raw view, in contrast, ends every field with the separator and quotes nothing
  std::ostringstream texte;
  EcrireTexte(texte, r);
  EXPECT_EQ(texte.str(), "Chemin,Image,Focale,\n/p/,a.jpg,7,80,\n/p/,b.jpg,,\n");
}

// A field changed for the raw view (a line break made a blank) is written exactly, quoted:
// its line feed stays one inside the field, and only the record ends with CRLF.
TEST(EcrireCSV, ChampExact_PlutotQueLeChampAffiche) {
  TRapport r;
  r.separateur = "|";
  r.brut.CommencerLigne();
  r.brut.AjouterChamp("/p/");
  r.brut.AjouterChamp("a b.jpg");
  r.brut.RetenirExact("a\nb.jpg");
  r.brut.AjouterChamp("x");
  std::ostringstream csv;
  EcrireCSV(csv, r);
  EXPECT_EQ(csv.str(), "/p/,\"a\nb.jpg\",x\r\n");
  std::ostringstream texte;
  EcrireTexte(texte, r);
  EXPECT_EQ(texte.str(), "/p/|a b.jpg|x|\n");
}
