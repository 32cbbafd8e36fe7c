/*
 * Checks the two readings of an XMP packet: LireXMP for the IPTC items and LireEXIFDuXMP for the
 * EXIF ones. The packets are built as text, mostly by PaquetXmp, and each reading fills a new
 * record. The helpers compare the returned boolean, and the tests go through a whole range of
 * items, so a value that lands in the wrong item is caught as well as a missing one. Besides plain
 * values, the cases cover the cleaning and cutting of texts, UTF-16 and UTF-32 packets, and
 * packets that must be refused whole.
 */
#include "metadata/LireXMP.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Conteneurs.h"

namespace {

// texte is borrowed, not copied. A c_str() taken from a temporary string holds only until the end
// of the full expression, so such a value must be written directly in the call to Verifier, never
// kept in a variable or a table.
struct Attendu {
  int item;
  const char* texte;
};

// Items not named in attendus must be empty. With lu false and an empty list, this checks that a
// refused packet leaves nothing behind.
void Verifier(const std::string& paquet, bool lu, const std::vector<Attendu>& attendus, const std::string& cas) {
  TEnrImage enr;
  EXPECT_EQ(LireXMP(paquet, enr), lu) << cas;
  for (int i = kPremierIPTC; i <= kDernierIPTC; ++i) {
    std::string texte;
    for (const Attendu& a : attendus) {
      if (a.item == i) texte = a.texte;
    }
    EXPECT_EQ(enr.Item(i), texte) << cas << " item " << i;
  }
}

// lis is inserted as it stands, so it must already be markup made of rdf:li elements, with its
// special characters escaped.
std::string Alt(std::string_view nom, std::string_view lis) {
  return "<" + std::string(nom) + "><rdf:Alt>" + std::string(lis) + "</rdf:Alt></" + std::string(nom) + ">";
}
std::string Bag(std::string_view nom, std::string_view lis) {
  return "<" + std::string(nom) + "><rdf:Bag>" + std::string(lis) + "</rdf:Bag></" + std::string(nom) + ">";
}

}  // namespace

TEST(LireXMP, LesQuatorzeProprietes) {
  // Simple properties are plain elements, texts with languages are in an rdf:Alt, and lists are in
  // an rdf:Bag. The category has 70 characters in order to go past its limit.
  const std::string proprietes =
      "<photoshop:Headline>Titre</photoshop:Headline>" +
      Alt("dc:description", "<rdf:li xml:lang=\"x-default\">Légende</rdf:li>") +
      Alt("dc:rights", "<rdf:li xml:lang=\"x-default\">© Moi</rdf:li>") +
      "<photoshop:CaptionWriter>Auteur</photoshop:CaptionWriter>" +
      Bag("dc:subject", "<rdf:li>a</rdf:li><rdf:li>b c</rdf:li><rdf:li>d</rdf:li>") + "<photoshop:Category>" +
      std::string(70, 'c') + "</photoshop:Category>" +
      Bag("photoshop:SupplementalCategories", "<rdf:li>x</rdf:li><rdf:li>y</rdf:li>") +
      "<photoshop:Credit>Crédit</photoshop:Credit><photoshop:Source>Source</photoshop:Source>" +
      Alt("dc:title", "<rdf:li xml:lang=\"x-default\">Nom</rdf:li>") +
      "<photoshop:DateCreated>2003-12-25T14:30:05+01:00</photoshop:DateCreated>"
      "<photoshop:City>Paris</photoshop:City><photoshop:State>IdF</photoshop:State>"
      "<photoshop:Country>France</photoshop:Country>";
  // The category comes back cut at 64 characters, the list entries are joined by one space, and
  // the date loses its time and zone. The keyword "b c" keeps its inner space, so "a b c d" no
  // longer shows where one keyword ends.
  Verifier(PaquetXmp(proprietes), true,
           {{kLegendeTitre, "Titre"},
            {kLegendeTexte, "Légende"},
            {kLegendeCopyright, "© Moi"},
            {kLegendeAuteur, "Auteur"},
            {kMotsCles, "a b c d"},
            {kCategorie, std::string(64, 'c').c_str()},
            {kCategorieSuppl, "x y"},
            {kCredits, "Crédit"},
            {kCreditsSource, "Source"},
            {kOrigineNom, "Nom"},
            {kOrigineDate, "25/12/2003"},
            {kOrigineVille, "Paris"},
            {kOrigineEtat, "IdF"},
            {kOriginePays, "France"}},
           "toutes");
}

TEST(LireXMP, Cas) {
  struct Cas {
    const char* cas;
    std::string paquet;
    bool lu;
    std::vector<Attendu> attendus;
  };
  // 300 elements open inside one another, each closed in turn, so the depth is the only unusual
  // thing about this markup.
  std::string profond;
  for (int i = 0; i < 300; ++i) profond += "<a>";
  for (int i = 0; i < 300; ++i) profond += "</a>";
  // lu is false for a malformed packet, but also for a well-formed one with no property to take,
  // such as a city inside a structure. Properties are recognised by the address of their
  // namespace, not by their prefix: dc bound to "urn:autre" gives nothing. Runs of blanks become
  // one space and the ends are trimmed. A date keeps its separators when parts are missing, so
  // "2004" gives "//2004". A DOCTYPE makes the whole packet refused, whether its entity is
  // internal or external.
  const Cas cas[] = {
      {"propriétés simples en attributs",
       PaquetXmp("", "photoshop:City=\"Lyon\" photoshop:Headline=\"  Un   titre \""),
       true,
       {{kOrigineVille, "Lyon"}, {kLegendeTitre, "Un titre"}}},
      {"x-default passe avant la première",
       PaquetXmp(
           Alt("dc:description", "<rdf:li xml:lang=\"fr\">fr</rdf:li><rdf:li xml:lang=\"x-default\">défaut</rdf:li>")),
       true,
       {{kLegendeTexte, "défaut"}}},
      {"sans x-default, la première",
       PaquetXmp(Alt("dc:title", "<rdf:li xml:lang=\"de\">de</rdf:li><rdf:li xml:lang=\"fr\">fr</rdf:li>")),
       true,
       {{kOrigineNom, "de"}}},
      {"retours à la ligne et blancs nettoyés",
       PaquetXmp("<photoshop:Credit>\n deux\r\nlignes   ici \t</photoshop:Credit>"),
       true,
       {{kCredits, "deux lignes ici"}}},
      {"date sans heure",
       PaquetXmp("<photoshop:DateCreated>2004-02-29</photoshop:DateCreated>"),
       true,
       {{kOrigineDate, "29/02/2004"}}},
      {"année seule",
       PaquetXmp("<photoshop:DateCreated>2004</photoshop:DateCreated>"),
       true,
       {{kOrigineDate, "//2004"}}},
      {"entités prédéfinies et numériques",
       PaquetXmp("<photoshop:City>A &amp; B &#233;</photoshop:City>"),
       true,
       {{kOrigineVille, "A & B é"}}},
      {"propriété dans une structure: ignorée",
       PaquetXmp("<Iptc4xmpCore:CreatorContactInfo xmlns:Iptc4xmpCore=\"http://iptc.org/std/Iptc4xmpCore/1.0/xmlns/\" "
                 "rdf:parseType=\"Resource\"><photoshop:City>Non</photoshop:City></Iptc4xmpCore:CreatorContactInfo>"),
       false,
       {}},
      {"autre espace de noms, même préfixe",
       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
       "<rdf:Description xmlns:dc=\"urn:autre\"><dc:title>Non</dc:title></rdf:Description></rdf:RDF></x:xmpmeta>",
       false,
       {}},
      {"octets nuls de remplissage après le paquet",
       PaquetXmp("<photoshop:City>Nice</photoshop:City>") + std::string(10, '\0'),
       true,
       {{kOrigineVille, "Nice"}}},
      {"mal formé: rien", PaquetXmp("<photoshop:City>Nice</photoshop:Cty>"), false, {}},
      {"paquet vide", "", false, {}},
      {"DOCTYPE refusé",
       "<!DOCTYPE x [<!ENTITY e \"Nice\">]>" + PaquetXmp("<photoshop:City>&e;</photoshop:City>"),
       false,
       {}},
      {"entité externe refusée",
       "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>" + PaquetXmp("<photoshop:City>&e;</photoshop:City>"),
       false,
       {}},
      {"entité non déclarée", PaquetXmp("<photoshop:City>&e;</photoshop:City>"), false, {}},
      {"imbrication trop profonde", PaquetXmp(profond), false, {}},
  };
  for (const Cas& c : cas) Verifier(c.paquet, c.lu, c.attendus, c.cas);
}

// Each value is cut at 64 KiB of bytes, a character never split, as a text read from a file
// is; the keywords, joined, are one text cut the same way, without a piece of a keyword.
TEST(LireXMP, TextesCoupesA64Kio) {
  // Each "é" takes two bytes, 80000 in all. After the leading "a", 32767 of them reach 1 + 65534 =
  // 65535 bytes; one more would end at 65537, past 65536, so the cut falls one byte short of the
  // limit.
  std::string e;
  for (int i = 0; i < 40000; ++i) e += "é";
  std::string motsCles;
  std::string lis;
  // A keyword takes 7 bytes and its separator 1, so n keywords take 8n - 1 bytes. 8192 of them
  // make 65535; the next would not fit whole, and no trailing space is kept.
  for (int i = 0; i < 10000; ++i) {
    lis += "<rdf:li>motclé</rdf:li>";
    if (i < 8192) motsCles += i == 0 ? "motclé" : " motclé";
  }
  // With one byte per character, the cut falls exactly at 65536. One text is given as an element
  // and the other as an attribute, so both paths are held to the limit.
  const std::string b(70000, 'b');
  const std::string c(70000, 'c');
  Verifier(PaquetXmp(Alt("dc:description", "<rdf:li xml:lang=\"x-default\">a" + e + "</rdf:li>") + "<photoshop:City>" +
                         b + "</photoshop:City>" + Bag("dc:subject", lis),
                     "photoshop:Headline=\"" + c + "\""),
           true,
           {{kLegendeTexte, ("a" + e.substr(0, 65534)).c_str()},
            {kOrigineVille, b.substr(0, 65536).c_str()},
            {kLegendeTitre, c.substr(0, 65536).c_str()},
            {kMotsCles, motsCles.c_str()}},
           "valeurs et liste au-delà de 64 Kio");
}

TEST(LireXMP, PaquetEnUTF16OuUTF32) {
  // The second keyword is one character of four bytes in UTF-8, so it lies above U+FFFF and takes
  // a pair of units in UTF-16 but a single one in UTF-32.
  const std::string paquet = PaquetXmp(
      "<photoshop:City>Besançon</photoshop:City><dc:subject><rdf:Bag>"
      "<rdf:li>été</rdf:li><rdf:li>\xF0\x9F\x8C\x9E</rdf:li></rdf:Bag></dc:subject>");
  const std::vector<Attendu> attendus = {{kOrigineVille, "Besançon"}, {kMotsCles, "été \xF0\x9F\x8C\x9E"}};
  // unite is the size of a unit in bytes, hence 8 * unite in the name of the case. Size, byte
  // order and BOM give eight combinations, and without a BOM the encoding has to be found from the
  // bytes themselves.
  for (const std::size_t unite : {2, 4}) {
    for (const bool grosBoutiste : {true, false}) {
      for (const bool bom : {true, false}) {
        const std::string cas = "UTF-" + std::to_string(8 * unite) + (grosBoutiste ? "BE" : "LE") + (bom ? " BOM" : "");
        // writers pad the packet with zeros
        std::string unicode = EnUnicode(paquet, unite, grosBoutiste, bom) + std::string(3 * unite + 1, '\0');
        // The padding is 7 or 13 bytes long, never a whole number of units. It cannot be removed
        // byte by byte either: in little-endian order, an ASCII character at the end of the packet
        // itself finishes with zero bytes.
        Verifier(unicode, true, attendus, cas);
        // the declaration of the document does not override what its bytes say
        Verifier(EnUnicode("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + paquet, unite, grosBoutiste, bom), true,
                 attendus, cas + " declaration UTF-8");
      }
    }
  }
  // a UTF-32 unit that is no character: nothing is read
  std::string invalide = EnUnicode(paquet, 4, true);
  // The first unit of the city becomes 0x110000, just past U+10FFFF, the last code point. The
  // length 4 is given because the literal contains zero bytes, at which the string would otherwise
  // stop.
  invalide.replace(invalide.find(EnUnicode("Besan", 4, true)), 4, std::string("\x00\x11\x00\x00", 4));
  Verifier(invalide, false, {}, "UTF-32 hors Unicode");
  invalide = EnUnicode(paquet, 4, false);
  // In little-endian order these bytes are 0xD800, half of a surrogate pair, which is not a
  // character by itself in UTF-32.
  invalide.replace(invalide.find(EnUnicode("Besan", 4, false)), 4, std::string("\x00\xD8\x00\x00", 4));
  Verifier(invalide, false, {}, "UTF-32 demi-paire");
  // a UTF-16 packet cut in a character is not well-formed
  const std::string utf16 = EnUnicode(paquet, 2, false);
  // The byte left alone is the low half of the last character and is not zero, unlike the odd byte
  // of the padding accepted above.
  Verifier(utf16.substr(0, utf16.size() - 1), false, {}, "UTF-16 coupe");
}

namespace {

// The exif and tiff prefixes must be declared, or the packet would not be well-formed. The
// declarations travel with the other attributes, so a caller can also give properties in that
// form.
std::string PaquetEXIF(std::string_view proprietes, std::string_view attributs = "") {
  return PaquetXmp(proprietes,
                   "xmlns:exif=\"http://ns.adobe.com/exif/1.0/\" "
                   "xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\" " +
                       std::string(attributs));
}

// Items 0 to 12 after reading the packet into a record whose orientation is the default.
TEnrImage LireEXIF(const std::string& paquet, bool lu, const std::string& cas) {
  TEnrImage enr;
  // With this value set beforehand, a refused orientation shows as "1" still in place, neither
  // erased nor replaced.
  enr.cOrientation = "1";
  EXPECT_EQ(LireEXIFDuXMP(paquet, enr, ReglagesFrancais()), lu) << cas;
  return enr;
}

}  // namespace

TEST(LireXMP, EXIFEcritEnXMP) {
  struct Cas {
    const char* nom;
    std::string paquet;
    bool lu;
    std::vector<Attendu> attendus;
  };
  // Fractions are worked out and written the French way: 28/10 gives "2,8" and 56/10 gives "5,60".
  // The first ISO value of the list is taken, and the time stays as written, without applying its
  // offset. The flash is read from a structure written in either of two forms, but Fired outside
  // it is ignored. In the row of refused values lu is still true although no item changes: a true
  // result does not mean that a value was kept. A date without a time is refused here, whereas
  // LireXMP accepts one for its own date.
  const Cas cas[] = {
      {"elements",
       PaquetEXIF("<tiff:Model> FinePix S1 </tiff:Model><exif:DateTimeOriginal>2004-06-21T17:21:09+02:00"
                  "</exif:DateTimeOriginal><exif:FNumber>28/10</exif:FNumber><exif:ExposureTime>1/250"
                  "</exif:ExposureTime><exif:ISOSpeedRatings><rdf:Seq><rdf:li>200</rdf:li><rdf:li>400</rdf:li>"
                  "</rdf:Seq></exif:ISOSpeedRatings><exif:FocalLength>56/10</exif:FocalLength>"
                  "<exif:FocalLengthIn35mmFilm>35</exif:FocalLengthIn35mmFilm><tiff:Orientation>6</tiff:Orientation>"
                  "<exif:ExposureProgram>2</exif:ExposureProgram><exif:MeteringMode>5</exif:MeteringMode>"
                  "<exif:WhiteBalance>1</exif:WhiteBalance><exif:LightSource>1</exif:LightSource>"
                  "<exif:Flash rdf:parseType=\"Resource\"><exif:Fired>True</exif:Fired><exif:Mode>1</exif:Mode>"
                  "</exif:Flash><exif:UserComment><rdf:Alt><rdf:li xml:lang=\"x-default\">Un mot</rdf:li>"
                  "</rdf:Alt></exif:UserComment><photoshop:City>Paris</photoshop:City>"),
       true,
       {{kAppareil, "FinePix S1"},
        {kDatePDV, "21/06/2004 17:21:09"},
        {kDiaphragme, "2,8"},
        {kVitesse, "1/250"},
        {kISO, "200"},
        {kFocale, "5,60"},
        {kFocale35, "35"},
        {kOrientation, "6"},
        {kModeExposition, "Programmé"},
        {kModeMesure, "Multi-zones"},
        {kBalanceBlancs, "Manuelle Lumière du jour"},
        {kFlash, "Oui"},
        {kCommentaire, "Un mot"}}},
      {"attributs, flash en description, date sans secondes",
       PaquetEXIF("<exif:Flash><rdf:Description exif:Fired=\"False\"/></exif:Flash>",
                  "tiff:Model=\"m\" exif:FNumber=\"4\" exif:DateTimeOriginal=\"2004-06-21T17:21Z\""),
       true,
       {{kAppareil, "m"}, {kDiaphragme, "4"}, {kDatePDV, "21/06/2004 17:21:00"}, {kFlash, "Non"}}},
      // what the EXIF reader would refuse in the tag
      {"valeurs refusees",
       PaquetEXIF("<exif:FNumber>0/1</exif:FNumber><exif:ExposureTime>a/b</exif:ExposureTime>"
                  "<exif:ISOSpeedRatings>70000</exif:ISOSpeedRatings><exif:DateTimeOriginal>2004-06-21"
                  "</exif:DateTimeOriginal><tiff:Orientation>0</tiff:Orientation><exif:MeteringMode>7"
                  "</exif:MeteringMode><exif:WhiteBalance>2</exif:WhiteBalance><exif:UserComment>"
                  "<rdf:Alt><rdf:li xml:lang=\"x-default\">  </rdf:li></rdf:Alt></exif:UserComment>"
                  "<exif:Fired>Oui</exif:Fired><exif:FocalLength>-5/1</exif:FocalLength>"),
       true,
       {{kOrientation, "1"}}},
      // a field of a structure other than the flash's, a property outside a description
      {"hors des descriptions",
       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\" xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\">"
       "<tiff:Model>m</tiff:Model></x:xmpmeta>",
       false,
       {{kOrientation, "1"}}},
  };
  for (const Cas& c : cas) {
    const TEnrImage enr = LireEXIF(c.paquet, c.lu, c.nom);
    for (int i = kPremierEXIF; i <= kDernierEXIF; ++i) {
      // A row that does not name the orientation expects the "1" set by LireEXIF, and the other
      // items are expected empty.
      std::string texte = i == kOrientation ? "1" : "";
      for (const Attendu& a : c.attendus) {
        if (a.item == i) texte = a.texte;
      }
      EXPECT_EQ(enr.Item(i), texte) << c.nom << " item " << i;
    }
    // the IPTC properties are not this reading's
    EXPECT_EQ(enr.cOrigineVille, "") << c.nom;
  }
}

TEST(LireXMP, EXIFDUnPaquetMalFormeOublie) {
  // The model is complete before the point where the markup breaks, so a reader that filled the
  // record as it went would leave "m" in it. Items must reach the record only once the whole
  // packet has been accepted.
  const TEnrImage enr = LireEXIF(PaquetEXIF("<tiff:Model>m</tiff:Model><exif:FNumber>4</exif"), false, "coupe");
  EXPECT_EQ(enr.cAppareil, "");
  EXPECT_EQ(enr.cDiaphragme, "");
}
