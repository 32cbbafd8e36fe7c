#include "metadata/Texte.h"

#include <gtest/gtest.h>

TEST(VersUtf8, GardeLUtf8Strict_DecodeLeReste) {
  struct Cas {
    std::string octets;
    std::string attendu;
  };
  const Cas cas[] = {
      {"Canon EOS", "Canon EOS"},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},                            // already UTF-8
      {"\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},                                    // Latin-1 é
      {"\x80", "\xE2\x82\xAC"},                                              // euro sign
      {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},  // undefined bytes
      {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                                      // overlong "/" is not UTF-8
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},                      // surrogate is not UTF-8
      {"\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},      // above U+10FFFF
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},                              // a four-byte character
  };
  for (const Cas& c : cas) EXPECT_EQ(VersUtf8(c.octets), c.attendu) << c.octets;
}

TEST(RognerOctets, RetireBlancsEtControlesAuxDeuxBouts) {
  EXPECT_EQ(RognerOctets(std::string_view("\t  a b\r\n\x01 ", 9)), "a b");
  EXPECT_EQ(RognerOctets("   "), "");
  EXPECT_EQ(RognerOctets("\xA0x\xA0"), "\xA0x\xA0");
}

// Long paddings are trimmed by eight bytes at a time: every byte value, at every place of a
// padding of blanks and zeros, must stop the trimming exactly where a byte-by-byte trim does.
TEST(RognerOctets, LongBourrage_CommeOctetParOctet) {
  const auto reference = [](std::string_view t) {
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= 0x20) t.remove_suffix(1);
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= 0x20) t.remove_prefix(1);
    return t;
  };
  for (int valeur = 0; valeur < 256; ++valeur) {
    for (std::size_t place = 0; place < 24; ++place) {
      // a padding on either side of "a", the byte put anywhere in it
      std::string texte;
      for (std::size_t i = 0; i < 24; ++i) texte += i % 3 == 0 ? '\0' : ' ';
      texte += 'a';
      for (std::size_t i = 0; i < 24; ++i) texte += i % 3 == 0 ? '\0' : ' ';
      for (const std::size_t ou : {place, 25 + place}) {
        std::string avecOctet = texte;
        avecOctet[ou] = static_cast<char>(valeur);
        for (const std::size_t debut : {std::size_t{0}, std::size_t{1}, std::size_t{5}}) {
          const std::string_view t = std::string_view(avecOctet).substr(debut);
          ASSERT_EQ(RognerOctets(t), reference(t)) << "byte " << valeur << " at " << ou;
        }
      }
    }
  }
}

TEST(AvantZero, CoupeAuPremierZero) {
  EXPECT_EQ(AvantZero(std::string_view("ab\0cd", 5)), "ab");
  EXPECT_EQ(AvantZero("abc"), "abc");
}

TEST(SansCaractereCoupe, RetireLeCaractereUtf8CommenceAvantLaCoupe) {
  struct Cas {
    std::string_view octets;
    std::string_view attendu;
  };
  const Cas cas[] = {
      {"", ""},
      {"abc", "abc"},
      {"a\xC3\xA9", "a\xC3\xA9"},  // whole characters stay
      {"a\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80"},
      {"a\xC3", "a"},  // a character begun before the cut
      {"a\xE2\x82", "a"},
      {"a\xF0\x9F\x98", "a"},
      {"\xC3", ""},
      {"caf\xE9\xC3", "caf\xE9\xC3"},  // not UTF-8: each byte is a character
      {"a\x80", "a\x80"},              // a lone continuation byte: not UTF-8
      {"a\xC3\xA9\xA9\xE2\x82", "a\xC3\xA9\xA9\xE2\x82"},
  };
  for (const Cas& c : cas) EXPECT_EQ(SansCaractereCoupe(c.octets), c.attendu) << c.octets;
}

// Control characters would act on a terminal (ESC ] 0 ; ... BEL retitles it, ESC [ 2 J
// clears it, U+009B begins the same sequences) and show nothing in a view: each has a
// visible stand-in; every other byte, UTF-8 or not, is kept.
TEST(AjouterVisible, ControlesMontres_AutresOctetsGardes) {
  struct Cas {
    std::string octets;
    std::string attendu;
    std::string sautsGardes;  // with line breaks kept, when it differs
  };
  const Cas cas[] = {
      {"Canon EOS", "Canon EOS", {}},
      {"a\tb", "a\tb", {}},
      {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", {}},
      {"caf\xE9 \xC2", "caf\xE9 \xC2", {}},          // not UTF-8: bytes kept, a lone C2 too
      {"\xC2\xA0\xC2\xBF", "\xC2\xA0\xC2\xBF", {}},  // U+00A0 and U+00BF are no controls
      {"\x1B]0;titre\x07\x1B[2J", "\xE2\x90\x9B]0;titre\xE2\x90\x87\xE2\x90\x9B[2J", {}},
      {std::string("\0\x01\x1F\x7F", 4), "\xE2\x90\x80\xE2\x90\x81\xE2\x90\x9F\xE2\x90\xA1", {}},
      {"a\nb\rc",
       "a\xE2\x90\x8A"
       "b\xE2\x90\x8D"
       "c",
       "a\nb\rc"},
      {"\xC2\x9B"
       "2J \xC2\x80\xC2\x9F",
       "\\x9B2J \\x80\\x9F",
       {}},
      {"\xE9\xC2\x9B", "\xE9\\x9B", {}},  // as a UTF-8 terminal reads the bytes
  };
  for (const Cas& c : cas) {
    std::string texte = "<";
    AjouterVisible(texte, c.octets);
    EXPECT_EQ(texte, "<" + c.attendu) << c.octets;
    EXPECT_EQ(EstVisible(c.octets), c.attendu == c.octets) << c.octets;
    std::string garde;
    AjouterVisible(garde, c.octets, true);
    EXPECT_EQ(garde, c.sautsGardes.empty() ? c.attendu : c.sautsGardes) << c.octets;
  }
}

// The display rule: read as VersUtf8 reads, then the control characters made visible, the
// undefined Windows-1252 bytes (C1 code points) included.
TEST(TexteAffichable, Utf8EtControlesVisibles) {
  EXPECT_EQ(TexteAffichable("Canon\tEOS"), "Canon\tEOS");
  EXPECT_EQ(TexteAffichable("caf\xE9\x1B"), "caf\xC3\xA9\xE2\x90\x9B");
  EXPECT_EQ(TexteAffichable("\x9B\x81"), "\xE2\x80\xBA\\x81");
  EXPECT_EQ(TexteAffichable("a\nb"),
            "a\xE2\x90\x8A"
            "b");
  EXPECT_EQ(TexteAffichable("a\nb", true), "a\nb");
}
