/*
 * Checks how EXIF data become the texts of a TEnrImage record, by building small TIFF and JPEG
 * images and comparing the record's items with expected ones. Lire and LireTiff run the reader on
 * bytes in memory, and tables of cases go through VerifierDansLesDeuxOrdres, which repeats them in
 * both byte orders. SourceGeante and SourceMotif stand for files far larger than the memory they
 * use and record the largest read asked of them. Two kinds of bad input are told apart: an entry
 * whose payload cannot be read is skipped and the next one is read, while a truncated directory or
 * an unreadable maker note ends the work before the white balance is composed.
 */
#include "metadata/LireEXIF.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "DossierTemporaire.h"
#include "FichierLu.h"
#include "Octets.h"
#include "Tiff.h"

namespace {

using namespace tiff;

// Loops over this array cover both byte orders, so that a field read with a fixed order shows up
// as a failure in one of the two passes.
constexpr bool kOrdres[] = {kMotorola, kIntel};
const char* NomOrdre(bool motorola) { return motorola ? "MM" : "II"; }

using ItemsEXIF = std::array<std::string, kDernierEXIF + 1>;

// The record as the caller hands it over: EXIF items cleared, Orientation "1".
TEnrImage EnrVide() {
  TEnrImage enr;
  enr.cOrientation = "1";
  return enr;
}

// Copies the items into an array indexed by item number, so slots below kPremierEXIF stay empty on
// both sides of a comparison. Comparing whole arrays also catches an item that was written when it
// should have been left alone.
ItemsEXIF Items(const TEnrImage& enr) {
  ItemsEXIF items;
  for (int i = kPremierEXIF; i <= kDernierEXIF; ++i) items[static_cast<std::size_t>(i)] = enr.Item(i);
  return items;
}

// The items of a record left empty but for the given ones.
ItemsEXIF Attendus(std::initializer_list<std::pair<Item, std::string>> valeurs) {
  // Starting from EnrVide keeps Orientation at "1" unless the caller gives another value, so a
  // test need not list it when the file holds no accepted orientation.
  ItemsEXIF items = Items(EnrVide());
  for (const auto& [item, texte] : valeurs) items[item] = texte;
  return items;
}

// Starts as a failed reading on an untouched record, so whatever differs afterwards was written by
// the reader.
struct Resultat {
  bool trouve = false;
  TEnrImage enr = EnrVide();
};

// Runs the reader on a fresh record each time, so no item can leak from one case to the next. The
// default settings give the decimal comma that most expected texts rely on.
Resultat Lire(const Octets& fichier, std::int64_t debut, const TReglagesRegionaux& reglages = ReglagesFrancais()) {
  SourceMemoire source(fichier.vecteur());
  Resultat r;
  r.trouve = LireEXIF(source, debut, r.enr, reglages);
  return r;
}

// With the TIFF header at byte 0, the offsets stored in the entries are also positions in the
// file.
Resultat LireTiff(const Tiff& t) { return Lire(t.Construire(), 0); }

// The JFIF segment comes first, so the reader has to step over a segment by its length before it
// meets the APP1 one.
Octets JpegExif(const Tiff& t) {
  return Jpeg({SegmentJpeg(0xE0, Octets().Texte("JFIF").Zeros(10)), SegmentExif(t.Construire())});
}

// A source that says it is far larger than the bytes it holds, and remembers the largest
// read asked of it.
class SourceGeante final : public SourceOctets {
public:
  explicit SourceGeante(const Octets& debut) : FDebut(debut) {}
  bool LireA(std::uint64_t position, std::size_t n, std::uint8_t* dest) override {
    // Recorded before the bounds check, so a read that is refused counts too; a huge request
    // cannot hide behind its failure.
    plusGrandeLecture = std::max(plusGrandeLecture, n);
    // Position is compared first, so the subtraction cannot go below zero. Adding position and n
    // instead could wrap around and let an impossible read through.
    if (position > Taille() || n > Taille() - position) return false;
    for (std::size_t i = 0; i < n; ++i) {
      // Bytes past the real content read as zero, which keeps the memory used small whatever size
      // is claimed.
      dest[i] = position + i < FDebut.size() ? FDebut.vecteur()[position + i] : 0;
    }
    return true;
  }
  // 2^34 bytes is 16 GiB, four times what a 32-bit offset can reach, so an offset alone cannot
  // fall outside this source.
  std::uint64_t Taille() const override { return std::uint64_t{1} << 34; }

  std::size_t plusGrandeLecture = 0;

private:
  Octets FDebut;
};

// A source of the given size: its first bytes, then a pattern repeated to its end; it
// remembers the largest read asked of it.
class SourceMotif final : public SourceOctets {
public:
  SourceMotif(const Octets& debut, const Octets& motif, std::uint64_t taille)
      : FDebut(debut), FMotif(motif), FTaille(taille) {}
  bool LireA(std::uint64_t position, std::size_t n, std::uint8_t* dest) override {
    plusGrandeLecture = std::max(plusGrandeLecture, n);
    if (position > FTaille || n > FTaille - position) return false;
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint64_t p = position + i;
      // The pattern's phase counts from the end of the first bytes, not from the start of the
      // file: with 4104 first bytes, position 4104 gives the pattern's byte 0. The pattern must
      // not be empty once a read goes past those first bytes, or the modulo would divide by zero.
      dest[i] = p < FDebut.size() ? FDebut.vecteur()[p] : FMotif.vecteur()[(p - FDebut.size()) % FMotif.size()];
    }
    return true;
  }
  std::uint64_t Taille() const override { return FTaille; }

  std::size_t plusGrandeLecture = 0;

private:
  Octets FDebut;
  Octets FMotif;
  std::uint64_t FTaille;
};

// A text repeated n times.
std::string Fois(std::size_t n, std::string_view texte) {
  std::string r;
  for (std::size_t i = 0; i < n; ++i) r += texte;
  return r;
}

// One case of a table: entries added to a TIFF in the given byte order, and the text that
// one item must read.
struct CasItem {
  const char* nom;
  // Receives a builder whose byte order is already set. Payload bytes are written as given, so a
  // case with multi-byte numbers has to ask t.Motorola() and encode them to match.
  std::function<void(Tiff&)> entrees;
  Item item;
  std::string attendu;
};

// Expects the reader to return true for each case, including those whose item must be empty: a
// rejected value is not a failed reading. Cases with a broken header therefore do not belong in
// these tables.
void VerifierDansLesDeuxOrdres(const std::vector<CasItem>& cas) {
  for (const bool motorola : kOrdres) {
    for (const CasItem& c : cas) {
      // A new builder for each case, since entries pile up in it and an earlier case could
      // otherwise supply the item under test.
      Tiff t(motorola);
      c.entrees(t);
      const Resultat r = LireTiff(t);
      EXPECT_TRUE(r.trouve) << c.nom << " " << NomOrdre(motorola);
      EXPECT_EQ(r.enr.Item(c.item), c.attendu) << c.nom << " " << NomOrdre(motorola);
    }
  }
}

// What ExempleComplet must give with the French settings, whatever its byte order and whether it
// is reached through a JPEG, a fixed position or a file. Changing that example means changing this
// list with it.
const ItemsEXIF kItemsExempleComplet = Attendus({
    {kAppareil, "NIKON D70"},
    {kFocale, "7,80"},
    {kFocale35, "105"},
    {kVitesse, "1/125"},
    {kDiaphragme, "2,8"},
    {kDatePDV, "25/12/2003 14:30:05"},
    {kISO, "200"},
    {kOrientation, "6"},
    {kCommentaire, "Noël en famille"},
    {kModeExposition, "Programmé"},
    {kModeMesure, "Multi-zones"},
    {kBalanceBlancs, "Automatique Lumière du jour"},
    {kFlash, "Non"},
});

}  // namespace

// ---- Where the TIFF data is found

TEST(LireEXIF, JpegComplet_RemplitLesTreizeItems) {
  for (const bool motorola : kOrdres) {
    const Resultat r = Lire(JpegExif(ExempleComplet(motorola)), kChercherAPP1);
    EXPECT_TRUE(r.trouve) << NomOrdre(motorola);
    EXPECT_EQ(Items(r.enr), kItemsExempleComplet) << NomOrdre(motorola);
  }
}

TEST(LireEXIF, EnteteTIFFAUnePositionFixe_LesOffsetsPartentDeLEntete) {
  // The same TIFF bytes are moved without touching their offsets, so these must count from the
  // header: with the header at 120, an offset of 8 means byte 128 of the file.
  for (const std::int64_t debut : {0, 48, 120}) {
    Octets fichier;
    fichier.Zeros(static_cast<std::size_t>(debut)).Ajouter(ExempleComplet(kIntel).Construire());
    const Resultat r = Lire(fichier, debut);
    EXPECT_TRUE(r.trouve) << debut;
    EXPECT_EQ(Items(r.enr), kItemsExempleComplet) << debut;
  }
}

TEST(LireEXIF, SeparateurDecimalDesReglages) {
  TReglagesRegionaux reglages = ReglagesFrancais();
  // Only the separator changes, and it must reach both texts that carry decimals: the focal
  // length, with two, and the aperture, with one.
  reglages.separateurDecimal = ".";
  const Resultat r = Lire(ExempleComplet(kMotorola).Construire(), 0, reglages);
  EXPECT_EQ(r.enr.cFocale, "7.80");
  EXPECT_EQ(r.enr.cDiaphragme, "2.8");
}

TEST(LireEXIF, CheminDeFichier_OuvreLitEtRefuseCeQuiNEstPasUnFichier) {
  DossierTemporaire dossier;
  const std::string chemin = dossier.Ecrire("photo.jpg", JpegExif(ExempleComplet(kIntel)));
  TEnrImage enr = EnrVide();
  EXPECT_TRUE(LireEXIFFichier(chemin, kChercherAPP1, enr, ReglagesFrancais()));
  EXPECT_EQ(Items(enr), kItemsExempleComplet);

  // A missing file and a directory bearing a picture's name must both give false and leave the
  // record as it was handed over.
  for (const std::string& absent : {dossier.Dossier() + "absent.jpg", dossier.CreerDossier("sous.jpg")}) {
    TEnrImage vide = EnrVide();
    EXPECT_FALSE(LireEXIFFichier(absent, kChercherAPP1, vide, ReglagesFrancais())) << absent;
    EXPECT_EQ(Items(vide), Items(EnrVide())) << absent;
  }
}

TEST(LireEXIF, JpegSansDonneesEXIFLisibles_FauxEtRienNEstEcrit) {
  const Octets tiff = ExempleComplet(kIntel).Construire();
  const Octets xmp = SegmentJpeg(0xE1, Octets().Texte("http://ns.adobe.com/xap/1.0/").U8(0));
  struct Cas {
    const char* nom;
    Octets fichier;
  };
  // Each case must return false and also leave the record untouched, so nothing may be written
  // before the signature and the byte order are accepted. The last two carry a correct 42 and
  // first directory offset, which leaves the byte order mark alone as the reason for the refusal.
  const Cas cas[] = {
      // only the first APP1 segment is looked at
      {"XMP avant l'EXIF", Jpeg({xmp, SegmentExif(tiff)})},
      // a fill byte turns FF FF into a marker whose length swallows the APP1 marker
      {"octet de remplissage", Jpeg({Octets{0xFF}, SegmentExif(tiff)})},
      {"signature Exig", Jpeg({SegmentJpeg(0xE1, Octets().Texte("Exig").Zeros(2).Ajouter(tiff))})},
      {"pas d'APP1", Jpeg({SegmentJpeg(0xE0, Octets().Texte("JFIF"))})},
      {"fin apres la signature", Jpeg({Octets{0xFF, 0xE1, 0x00, 0x08}.Texte("Exif")})},
      {"fin dans l'ordre des octets", Jpeg({Octets{0xFF, 0xE1, 0x00, 0x08}.Texte("Exif").Zeros(2).U8('I')})},
      {"ordre des octets en minuscules", Jpeg({SegmentExif(Octets().Texte("ii").U16LE(42).U32LE(8).Zeros(20))})},
      {"ordre II et MM melanges", Jpeg({SegmentExif(Octets().Texte("IM").U16LE(42).U32LE(8).Zeros(20))})},
  };
  for (const Cas& c : cas) {
    const Resultat r = Lire(c.fichier, kChercherAPP1);
    EXPECT_FALSE(r.trouve) << c.nom;
    EXPECT_EQ(Items(r.enr), Items(EnrVide())) << c.nom;
  }
}

TEST(LireEXIF, LongueurDuSegmentAPP1_NEstPasUtilisee) {
  Octets segment = SegmentExif(ExempleComplet(kMotorola).Construire());
  // After the marker FF E1, bytes 2 and 3 hold the segment's length, high byte first. A length of
  // 2 counts just the length field itself, as if the segment were empty, yet the thirteen items
  // are expected. With a normal length, ValeurHorsDuSegmentAPP1 expects a value past the segment's
  // end to be dropped; both expectations have to hold together.
  segment[2] = 0x00;
  segment[3] = 0x02;
  const Resultat r = Lire(Jpeg({segment}), kChercherAPP1);
  EXPECT_TRUE(r.trouve);
  EXPECT_EQ(Items(r.enr), kItemsExempleComplet);
}

TEST(LireEXIF, PositionDeDepartInvalide_Faux) {
  const Octets fichier = ExempleComplet(kIntel).Construire();
  // The negative values must not be taken for the kChercherAPP1 request. The file's size is the
  // first position with no byte left to read, and 2^40 would become 0, a valid header, if it were
  // cut to 32 bits.
  for (const std::int64_t debut :
       {std::int64_t{-2}, std::int64_t{-1000}, static_cast<std::int64_t>(fichier.size()), std::int64_t{1} << 40}) {
    const Resultat r = Lire(fichier, debut);
    EXPECT_FALSE(r.trouve) << debut;
    EXPECT_EQ(Items(r.enr), Items(EnrVide())) << debut;
  }
}

TEST(LireEXIFDansJpeg, JpegEnfoui_LaMarcheCommenceApresSonSOI) {
  const Octets jpeg = JpegExif(ExempleComplet(kMotorola));
  Octets fichier;
  // The 16 characters and 84 zeros place the JPEG at byte 100, the start given to the reader
  // below.
  fichier.Texte("FUJIFILMCCD-RAW ").Zeros(84).Ajouter(jpeg);
  SourceMemoire source(fichier.vecteur());
  TEnrImage enr = EnrVide();
  EXPECT_TRUE(LireEXIFDansJpeg(source, 100, enr, ReglagesFrancais()));
  EXPECT_EQ(Items(enr), kItemsExempleComplet);

  // the two bytes at the start are not examined
  fichier[100] = 'X';
  fichier[101] = 'Y';
  TEnrImage sansSOI = EnrVide();
  EXPECT_TRUE(LireEXIFDansJpeg(source, 100, sansSOI, ReglagesFrancais()));
  EXPECT_EQ(Items(sansSOI), kItemsExempleComplet);
}

TEST(LireEXIFDansJpeg, DebutHorsDuFichier_Faux) {
  // With size - 1 a single byte is left. The two largest values test the step over the start
  // marker: UINT64_MAX - 1 plus 2 wraps to 0 and UINT64_MAX plus 2 wraps to 1, which would bring
  // the walk back into a valid JPEG.
  const Octets fichier = JpegExif(ExempleComplet(kMotorola));
  SourceMemoire source(fichier.vecteur());
  for (const std::uint64_t debut :
       {std::uint64_t{fichier.size()}, std::uint64_t{fichier.size() - 1}, UINT64_MAX, UINT64_MAX - 1}) {
    TEnrImage enr = EnrVide();
    EXPECT_FALSE(LireEXIFDansJpeg(source, debut, enr, ReglagesFrancais())) << debut;
    EXPECT_EQ(Items(enr), Items(EnrVide())) << debut;
  }
}

// ---- From entries to texts, in both byte orders

TEST(LireIFD, Textes) {
  // More than 255 characters, so a length held in a single byte would cut it.
  const std::string longComment(300, 'x');
  // The cases fix an order of steps that differs between texts. A model is cut at its first zero
  // and then trimmed, so "AB ", zero, "CDEF" gives "AB". A comment is trimmed of blanks and zeros
  // at both ends and then cut, so "abc  ", zero, "def" keeps its two blanks, and leading zeros do
  // not empty it. A date must have exactly 19 characters up to its zero; its time part is copied
  // as it stands.
  VerifierDansLesDeuxOrdres({
      {"modele", [](Tiff& t) { t.Ascii(kTagModel, " \tCanon EOS 300D  "); }, kAppareil, "Canon EOS 300D"},
      {"modele dans le champ", [](Tiff& t) { t.Ascii(kTagModel, "E99"); }, kAppareil, "E99"},
      // a short text takes the field's first bytes in file order
      {"modele de 2 octets", [](Tiff& t) { t.Charge(kTagModel, kAscii, 2, Octets().Texte("ABCD")); }, kAppareil, "AB"},
      {"modele sans zero", [](Tiff& t) { t.Charge(kTagModel, kAscii, 6, Octets().Texte("Canon!")); }, kAppareil,
       "Canon!"},
      {"modele coupe au zero",
       [](Tiff& t) { t.Charge(kTagModel, kAscii, 8, Octets().Texte("AB ").U8(0).Texte("CDEF")); }, kAppareil, "AB"},
      {"modele Windows-1252", [](Tiff& t) { t.Ascii(kTagModel, "Caf\xE9 \x80"); }, kAppareil, "Café €"},
      {"modele UTF-8", [](Tiff& t) { t.Ascii(kTagModel, "Café"); }, kAppareil, "Café"},
      {"modele de type 0", [](Tiff& t) { t.Charge(kTagModel, 0, 6, Octets().Texte("Canon")); }, kAppareil, ""},
      {"modele de type 13", [](Tiff& t) { t.Charge(kTagModel, 13, 6, Octets().Texte("Canon")); }, kAppareil, ""},
      {"date", [](Tiff& t) { t.Ascii(kTagDateTimeOriginal, "2003:12:25 14:30:05"); }, kDatePDV, "25/12/2003 14:30:05"},
      {"date, separateurs quelconques", [](Tiff& t) { t.Ascii(kTagDateTimeOriginal, "2003-12-25T14.30.05"); }, kDatePDV,
       "25/12/2003 14.30.05"},
      {"date suivie d'octets apres son zero",
       [](Tiff& t) {
         // The declared count is 24: 19 characters, the zero and 4 more bytes. The length test
         // must apply to the text before the zero, or this date would be refused.
         t.Charge(kTagDateTimeOriginal, kAscii, 24, Octets().Texte("2003:12:25 14:30:05").U8(0).Texte("xyzw"));
       },
       kDatePDV, "25/12/2003 14:30:05"},
      {"date sans zero",
       [](Tiff& t) { t.Charge(kTagDateTimeOriginal, kAscii, 19, Octets().Texte("2003:12:25 14:30:05")); }, kDatePDV,
       "25/12/2003 14:30:05"},
      {"date de 18 caracteres", [](Tiff& t) { t.Ascii(kTagDateTimeOriginal, "2003:12:25 14:30:0"); }, kDatePDV, ""},
      {"date de 20 caracteres", [](Tiff& t) { t.Ascii(kTagDateTimeOriginal, "2003:12:25 14:30:05Z"); }, kDatePDV, ""},
      {"commentaire", [](Tiff& t) { t.NonDefini(kTagUserComment, CommentaireAscii(" \t Bonjour \r\n")); }, kCommentaire,
       "Bonjour"},
      // the prefix is not examined
      {"commentaire, prefixe quelconque",
       [](Tiff& t) { t.NonDefini(kTagUserComment, Octets().Texte(std::string_view("JIS\0\0\0\0\0Hop", 11))); },
       kCommentaire, "Hop"},
      {"commentaire Windows-1252", [](Tiff& t) { t.NonDefini(kTagUserComment, CommentaireAscii("caf\xE9")); },
       kCommentaire, "café"},
      {"commentaire coupe au zero",
       [](Tiff& t) { t.NonDefini(kTagUserComment, CommentaireAscii(std::string_view("abc  \0def", 9))); }, kCommentaire,
       "abc  "},
      {"commentaire, zeros en tete",
       [](Tiff& t) { t.NonDefini(kTagUserComment, CommentaireAscii(std::string_view("\0\0 abc\0\0", 8))); },
       kCommentaire, "abc"},
      {"commentaire de 300 octets", [&](Tiff& t) { t.NonDefini(kTagUserComment, CommentaireAscii(longComment)); },
       kCommentaire, longComment},
      {"commentaire de 8 octets", [](Tiff& t) { t.NonDefini(kTagUserComment, CommentaireAscii("")); }, kCommentaire,
       ""},
      {"commentaire de type ASCII", [](Tiff& t) { t.Charge(kTagUserComment, kAscii, 11, CommentaireAscii("abc")); },
       kCommentaire, ""},
      {"commentaire UNICODE",
       [](Tiff& t) { t.NonDefini(kTagUserComment, CommentaireUnicode(u" \tÉté \U0001F600 \n", t.Motorola())); },
       kCommentaire, "Été \U0001F600"},
      {"commentaire UNICODE, surrogat isole",
       [](Tiff& t) {
         // Built unit by unit because a lone surrogate cannot be written as a universal character
         // name in a literal. D800 is followed by a letter and DC00 ends the text, so neither has
         // its partner and each becomes U+FFFD.
         const std::u16string isoles = {u'a', char16_t{0xD800}, u'b', char16_t{0xDC00}};
         t.NonDefini(kTagUserComment, CommentaireUnicode(isoles, t.Motorola()));
       },
       kCommentaire, "a\uFFFDb\uFFFD"},
      {"commentaire UNICODE, octet impair",
       [](Tiff& t) { t.NonDefini(kTagUserComment, CommentaireUnicode(u"ab", t.Motorola()).U8('c')); }, kCommentaire,
       "ab"},
      {"commentaire UNICODE coupe a U+0000",
       [](Tiff& t) {
         // The explicit length of 5 keeps the units after the embedded zero; without it the view
         // would stop at "ab" and the case would test nothing.
         t.NonDefini(kTagUserComment, CommentaireUnicode(std::u16string_view(u"ab\0cd", 5), t.Motorola()));
       },
       kCommentaire, "ab"},
      // without its zero byte the prefix names no known code
      {"commentaire UNICODE sans zero",
       [](Tiff& t) { t.NonDefini(kTagUserComment, Octets().Texte("UNICODE ").Texte("abc")); }, kCommentaire, "abc"},
  });
}

TEST(LireIFD, Rationnels) {
  // Exposure times below one second are shown as an inverse: 10/1250 gives 1250 / 10 = 125, hence
  // "1/125". From one second up they are rounded to a whole number, 5/2 giving "3". The aperture
  // is rounded to one decimal, 3/20 = 0.15 giving "0,2", and the focal length to two, 1/8 = 0.125
  // giving "0,13"; whole values lose their decimals. Parts are read as signed, so 0x80000000 is
  // negative, and a zero or negative part leaves the item empty.
  VerifierDansLesDeuxOrdres({
      {"vitesse 10/1250", [](Tiff& t) { t.Rationnel(kTagExposureTime, 10, 1250); }, kVitesse, "1/125"},
      {"vitesse 30/1", [](Tiff& t) { t.Rationnel(kTagExposureTime, 30, 1); }, kVitesse, "30"},
      {"vitesse 1/1", [](Tiff& t) { t.Rationnel(kTagExposureTime, 1, 1); }, kVitesse, "1"},
      {"vitesse 5/2", [](Tiff& t) { t.Rationnel(kTagExposureTime, 5, 2); }, kVitesse, "3"},
      {"vitesse 0/1", [](Tiff& t) { t.Rationnel(kTagExposureTime, 0, 1); }, kVitesse, ""},
      {"vitesse 1/0", [](Tiff& t) { t.Rationnel(kTagExposureTime, 1, 0); }, kVitesse, ""},
      {"vitesse negative", [](Tiff& t) { t.Rationnel(kTagExposureTime, 0x80000000u, 1); }, kVitesse, ""},
      {"vitesse, denominateur negatif", [](Tiff& t) { t.Rationnel(kTagExposureTime, 1, 0xFFFFFFFFu); }, kVitesse, ""},
      {"vitesse SRATIONAL",
       [](Tiff& t) { t.Charge(kTagExposureTime, kSRational, 1, Octets().U32(1, t.Motorola()).U32(60, t.Motorola())); },
       kVitesse, "1/60"},
      // a rational with fewer than 8 bytes has no denominator
      {"vitesse LONG", [](Tiff& t) { t.Charge(kTagExposureTime, kLong, 1, Octets().U32(1, t.Motorola())); }, kVitesse,
       ""},
      {"vitesse 3 SHORT", [](Tiff& t) { t.Charge(kTagExposureTime, kShort, 3, Octets().Zeros(6)); }, kVitesse, ""},
      {"diaphragme 28/10", [](Tiff& t) { t.Rationnel(kTagFNumber, 28, 10); }, kDiaphragme, "2,8"},
      {"diaphragme 8/1", [](Tiff& t) { t.Rationnel(kTagFNumber, 8, 1); }, kDiaphragme, "8"},
      {"diaphragme 3/20", [](Tiff& t) { t.Rationnel(kTagFNumber, 3, 20); }, kDiaphragme, "0,2"},
      {"diaphragme 0/10", [](Tiff& t) { t.Rationnel(kTagFNumber, 0, 10); }, kDiaphragme, ""},
      {"focale 78/10", [](Tiff& t) { t.Rationnel(kTagFocalLength, 78, 10); }, kFocale, "7,80"},
      {"focale 50/1", [](Tiff& t) { t.Rationnel(kTagFocalLength, 50, 1); }, kFocale, "50"},
      {"focale 1/8", [](Tiff& t) { t.Rationnel(kTagFocalLength, 1, 8); }, kFocale, "0,13"},
      {"focale 2 RATIONAL, le premier compte",
       [](Tiff& t) {
         // Two rationals make a payload of 16 bytes, 35/1 then 70/1; the reader takes the first
         // and ignores the rest.
         t.Charge(kTagFocalLength, kRational, 2,
                  Octets().U32(35, t.Motorola()).U32(1, t.Motorola()).U32(70, t.Motorola()).U32(1, t.Motorola()));
       },
       kFocale, "35"},
  });
}

TEST(LireIFD, Entiers) {
  // Zero is treated item by item: it is refused as an orientation, so the default "1" stays, but
  // written as "0" for the 35 mm focal length and given a name for exposure and metering. Codes
  // past the last named one leave their item empty. The flash answer depends on the lowest bit: 25
  // is 24 + 1 and gives "Oui", while 24 and 16 give "Non".
  VerifierDansLesDeuxOrdres({
      {"orientation", [](Tiff& t) { t.Court(kTagOrientation, 6); }, kOrientation, "6"},
      {"orientation 0, la valeur par defaut reste", [](Tiff& t) { t.Court(kTagOrientation, 0); }, kOrientation, "1"},
      // beyond 4 bytes the value is the payload's first unit
      {"orientation de 3 SHORT",
       [](Tiff& t) {
         // Three SHORT values take 6 bytes, too many for the entry's 4-byte field, so they go to a
         // separate payload. The value must come from there, not from the field, which then holds
         // an offset.
         t.Charge(kTagOrientation, kShort, 3, Octets().U16(8, t.Motorola()).U16(7, t.Motorola()).U16(6, t.Motorola()));
       },
       kOrientation, "8"},
      {"orientation de type inconnu", [](Tiff& t) { t.Charge(kTagOrientation, 14, 1, Octets().U16(6, t.Motorola())); },
       kOrientation, "1"},
      {"ISO", [](Tiff& t) { t.Court(kTagISOSpeedRatings, 200); }, kISO, "200"},
      {"ISO 65535", [](Tiff& t) { t.Court(kTagISOSpeedRatings, 65535); }, kISO, "65535"},
      {"focale 35 mm", [](Tiff& t) { t.Court(kTagFocalLengthIn35mmFilm, 105); }, kFocale35, "105"},
      {"focale 35 mm nulle", [](Tiff& t) { t.Court(kTagFocalLengthIn35mmFilm, 0); }, kFocale35, "0"},
      {"exposition 0", [](Tiff& t) { t.Court(kTagExposureProgram, 0); }, kModeExposition, "non défini"},
      {"exposition 8", [](Tiff& t) { t.Court(kTagExposureProgram, 8); }, kModeExposition, "mode Paysage"},
      {"exposition 9", [](Tiff& t) { t.Court(kTagExposureProgram, 9); }, kModeExposition, ""},
      {"mesure 0", [](Tiff& t) { t.Court(kTagMeteringMode, 0); }, kModeMesure, "inconnue"},
      {"mesure 6", [](Tiff& t) { t.Court(kTagMeteringMode, 6); }, kModeMesure, "Partielle"},
      {"mesure 7", [](Tiff& t) { t.Court(kTagMeteringMode, 7); }, kModeMesure, ""},
      {"mesure 255", [](Tiff& t) { t.Court(kTagMeteringMode, 255); }, kModeMesure, ""},
      {"flash 0", [](Tiff& t) { t.Court(kTagFlash, 0); }, kFlash, "Non"},
      {"flash 1", [](Tiff& t) { t.Court(kTagFlash, 1); }, kFlash, "Oui"},
      {"flash 16", [](Tiff& t) { t.Court(kTagFlash, 16); }, kFlash, "Non"},
      {"flash 24", [](Tiff& t) { t.Court(kTagFlash, 24); }, kFlash, "Non"},
      {"flash 25", [](Tiff& t) { t.Court(kTagFlash, 25); }, kFlash, "Oui"},
  });
}

TEST(LireIFD, ValeurEntiere_PremiereUniteDe16BitsDuChamp) {
  // a BYTE lies in the field's first byte, but the value is the field's first 16-bit unit
  for (const bool motorola : kOrdres) {
    Tiff t(motorola);
    // The field holds the bytes 06 00 00 00. Read as a 16-bit unit this is 0x0600 = 1536 in
    // Motorola order and 0x0006 = 6 in Intel order, so the expected text depends on the byte
    // order.
    t.Charge(kTagOrientation, kByte, 1, Octets{6});
    EXPECT_EQ(LireTiff(t).enr.cOrientation, motorola ? "1536" : "6") << NomOrdre(motorola);
  }
}

TEST(ComposerBalanceBlancs, BalanceEtSourceDeLumiere) {
  // Returns a function that adds the two entries; a negative argument leaves its entry out. The
  // arguments are captured by copy because the returned function runs long after this call has
  // ended.
  auto balance = [](int wb, int ls) {
    return [wb, ls](Tiff& t) {
      t.SousIFDExif();
      if (ls >= 0) t.Court(kTagLightSource, static_cast<std::uint16_t>(ls));
      if (wb >= 0) t.Court(kTagWhiteBalance, static_cast<std::uint16_t>(wb));
    };
  };
  // The balance decides whether there is a text at all: without it, or with the unknown value 2,
  // the item is empty even if the light source has a name. Sources 0 and 25 add nothing, but 5
  // adds the separating blank with no name after it, hence the trailing blank in "Automatique ".
  VerifierDansLesDeuxOrdres({
      {"automatique, lumiere du jour", balance(0, 1), kBalanceBlancs, "Automatique Lumière du jour"},
      {"manuelle, tungstene", balance(1, 24), kBalanceBlancs, "Manuelle Tungstène"},
      {"manuelle seule", balance(1, -1), kBalanceBlancs, "Manuelle"},
      // a light source without a name leaves the blank alone
      {"source 5", balance(0, 5), kBalanceBlancs, "Automatique "},
      {"source 0", balance(0, 0), kBalanceBlancs, "Automatique"},
      {"source 25", balance(0, 25), kBalanceBlancs, "Automatique"},
      {"balance 2", balance(2, 1), kBalanceBlancs, ""},
      {"source seule", balance(-1, 1), kBalanceBlancs, ""},
  });
}

// ---- The walk over the directories

TEST(LireIFD, MemeEtiquetteDansLesDeuxRepertoires_LaDerniereAccepteeGagne) {
  for (const bool motorola : kOrdres) {
    Tiff t(motorola);
    t.Ascii(kTagModel, "Premier").Court(kTagOrientation, 6).NonDefini(kTagUserComment, CommentaireAscii("texte"));
    t.SousIFDExif()
        .Ascii(kTagModel, "Second")
        .Court(kTagOrientation, 0)
        .NonDefini(kTagUserComment, CommentaireAscii(""));
    // The sub-directory is read after IFD0, and each item has its own rule. "Second" replaces the
    // model, the refused orientation 0 leaves the earlier 6, and an empty comment is accepted and
    // so erases "texte".
    const Resultat r = LireTiff(t);
    EXPECT_EQ(r.enr.cAppareil, "Second");
    EXPECT_EQ(r.enr.cOrientation, "6");
    EXPECT_EQ(r.enr.cCommentaire, "");
  }
}

TEST(LireIFD, PointeurExif_LeDernierRencontreGagne) {
  Tiff t(kIntel);
  // A first pointer leading far outside the file. The one that SousIFDExif supplies comes later
  // and must replace it, or the ISO value would not be found.
  t.Entree(kTagExifIFD, kLong, 1, 0xFFFFFF00u);
  t.SousIFDExif().Court(kTagISOSpeedRatings, 100);
  const Resultat r = LireTiff(t);
  EXPECT_TRUE(r.trouve);
  EXPECT_EQ(r.enr.cISO, "100");
}

TEST(LireIFD, PointeurExifDansLeSousIFD_NEstPasSuivi) {
  for (const bool motorola : kOrdres) {
    // a third directory after the data, holding a model
    auto construire = [motorola](std::uint32_t offsetTroisieme) {
      Tiff t(motorola);
      t.SousIFDExif().Court(kTagISOSpeedRatings, 100).Entree(kTagExifIFD, kLong, 1, offsetTroisieme);
      return t.Construire();
    };
    // A first build with a dummy offset measures the file. The offset sits in a fixed-size entry,
    // so the second build has the same length and the directory appended below lands exactly where
    // the entry points.
    const auto offsetTroisieme = static_cast<std::uint32_t>(construire(0).size());
    Octets fichier = construire(offsetTroisieme);
    // A complete directory written by hand: one entry, whose 4 bytes "E99" and zero fit in its own
    // field, then a null offset for the next directory. It is valid, so following the pointer
    // would fill in the model.
    fichier.U16(1, motorola)
        .U16(kTagModel, motorola)
        .U16(kAscii, motorola)
        .U32(4, motorola)
        .Texte("E99")
        .U8(0)
        .U32(0, motorola);
    const Resultat r = Lire(fichier, 0);
    EXPECT_EQ(r.enr.cISO, "100");
    EXPECT_EQ(r.enr.cAppareil, "");
  }
}

// ---- Nikon maker note

TEST(LireISONikon, SansISOSpeedRatings_LaNoteNikonDonneLISO) {
  for (const bool motorola : kOrdres) {
    // The note carries its own byte order, independent of the file's, so the four combinations are
    // run. A reader that kept the file's order inside the note would fail in the two mixed ones.
    for (const bool motorolaNote : kOrdres) {
      Tiff t(motorola);
      t.SousIFDExif()
          .NonDefini(
              kTagMakerNote,
              NoteNikon(motorolaNote).Entree(kTagNikonVersion, kUndefined, 4, 0x3032, 0x3130).ISO(400).Construire())
          .Court(kTagWhiteBalance, 1);
      const Resultat r = LireTiff(t);
      EXPECT_EQ(r.enr.cISO, "400") << NomOrdre(motorola) << " " << NomOrdre(motorolaNote);
      // The balance entry comes after the note in the directory, so this checks that reading the
      // note disturbs neither the entries that follow nor the composition at the end.
      EXPECT_EQ(r.enr.cBalanceBlancs, "Manuelle");
    }
  }
}

TEST(LireISONikon, NotesSansISO_Item6VideEtBalanceComposee) {
  struct Cas {
    const char* nom;
    Octets note;
  };
  // Notes that can be read through but hold no ISO value. Unlike the unreadable ones in
  // NoteHorsFichierOuTronquee, they do not stop the work, and the balance is still composed.
  const Cas cas[] = {
      {"autre fabricant", Octets().Texte("Canon").Zeros(40)},
      {"pas d'entree 2", NoteNikon(kMotorola).Entree(kTagNikonVersion, kUndefined, 4, 0x3032, 0x3130).Construire()},
      {"aucune entree", NoteNikon(kIntel).Construire()},
  };
  for (const Cas& c : cas) {
    Tiff t(kIntel);
    t.SousIFDExif().NonDefini(kTagMakerNote, c.note).Court(kTagWhiteBalance, 0);
    const Resultat r = LireTiff(t);
    EXPECT_TRUE(r.trouve) << c.nom;
    EXPECT_EQ(r.enr.cISO, "") << c.nom;
    EXPECT_EQ(r.enr.cBalanceBlancs, "Automatique") << c.nom;
  }
}

TEST(LireISONikon, ISOSpeedRatingsPresent_LaNoteNEstPasLue) {
  // the note lies past the end: reading it would fail and leave item 11 empty
  Tiff t(kMotorola);
  // The note is declared in IFD0 and the ISO value in the sub-directory read later, so the
  // decision to read the note has to wait until both directories are done.
  t.Entree(kTagMakerNote, kUndefined, 100, 0xFFFFF000u)
      .SousIFDExif()
      .Court(kTagISOSpeedRatings, 100)
      .Court(kTagWhiteBalance, 0);
  const Resultat r = LireTiff(t);
  EXPECT_EQ(r.enr.cISO, "100");
  EXPECT_EQ(r.enr.cBalanceBlancs, "Automatique");
}

TEST(LireISONikon, NoteHorsFichierOuTronquee_GardeLesItemsSansBalance) {
  const Octets note = NoteNikon(kIntel).Entree(kTagNikonVersion, kUndefined, 4, 0, 0).ISO(800).Construire();
  struct Cas {
    const char* nom;
    std::function<void(Tiff&)> note;
  };
  const Cas cas[] = {
      {"note hors du fichier", [](Tiff& t) { t.Entree(kTagMakerNote, kUndefined, 40, 0xFFFFFFF0u); }},
      // cut inside its ISO entry, at the end of the file
      {"note tronquee", [&](Tiff& t) { t.NonDefini(kTagMakerNote, Tronquer(note, note.size() - 10)); }},
  };
  for (const Cas& c : cas) {
    Tiff t(kMotorola);
    t.Ascii(kTagModel, "NIKON D70").SousIFDExif().Court(kTagWhiteBalance, 0).Court(kTagFlash, 1);
    // The note is added last so that its payload ends the file. Any payload placed after it would
    // supply the bytes cut off, and the truncated note could be read without failing.
    c.note(t);
    const Resultat r = LireTiff(t);
    EXPECT_TRUE(r.trouve) << c.nom;
    // The file does hold a white balance of 0, yet the item is expected empty: the failed reading
    // of the note ends the work before that text is composed. Items already written, such as the
    // flash, stay.
    EXPECT_EQ(Items(r.enr), Attendus({{kAppareil, "NIKON D70"}, {kFlash, "Oui"}})) << c.nom;
  }
}

// ---- Hostile files: what was read stays, nothing is allocated beyond the file

TEST(LireIFD, DecalageHorsFichier_EntreeSauteeLaSuiteLue) {
  for (const bool motorola : kOrdres) {
    Tiff t(motorola);
    t.Ascii(kTagModel, "E990")
        .Court(kTagWhiteBalance, 0)
        .Entree(kTagDateTimeOriginal, kAscii, 20, 0xFFFFFF00u)
        .Court(kTagOrientation, 6);
    // Contrast with an unreadable maker note: here the date is simply skipped, the orientation
    // after it is read and the balance is still composed.
    const Resultat r = LireTiff(t);
    EXPECT_TRUE(r.trouve) << NomOrdre(motorola);
    EXPECT_EQ(Items(r.enr), Attendus({{kAppareil, "E990"}, {kOrientation, "6"}, {kBalanceBlancs, "Automatique"}}))
        << NomOrdre(motorola);
  }
}

TEST(LireIFD, IFD0HorsFichier_VraiSansRien) {
  // The file is 9 bytes long, so offset 9 is exactly its end and the other two lie far beyond. A
  // valid header is enough for the answer true, even when no directory can be read.
  for (const std::uint32_t offset : {0xFFFFFFF0u, 0x10000u, 9u}) {
    const Octets fichier = Octets().Texte("MM").U16BE(42).U32BE(offset).Zeros(1);
    const Resultat r = Lire(fichier, 0);
    EXPECT_TRUE(r.trouve) << offset;
    EXPECT_EQ(Items(r.enr), Items(EnrVide())) << offset;
  }
}

TEST(LireIFD, PositionDeLaCharge_CalculeeSansRepliSur32Bits) {
  // base 120 plus 0xFFFFFFF0 wraps to 104 in 32 bits, where a valid rational lies in wait
  Octets prefixe;
  // 104 zeros, 8 bytes of rational and 8 zeros add up to 120, where the TIFF header starts. If the
  // position wrapped, 10/1250 would show up as "1/125".
  prefixe.Zeros(104).U32LE(10).U32LE(1250).Zeros(8);
  Tiff t(kIntel);
  t.Entree(kTagExposureTime, kRational, 1, 0xFFFFFFF0u).Court(kTagOrientation, 6);
  const Resultat r = Lire(Octets(prefixe).Ajouter(t.Construire()), 120);
  EXPECT_TRUE(r.trouve);
  EXPECT_EQ(Items(r.enr), Attendus({{kOrientation, "6"}}));
}

TEST(LireIFD, NombreDontLaTailleSeReplieSur32Bits_TailleRepliee) {
  for (const bool motorola : kOrdres) {
    Tiff t(motorola);
    // 8 x 0x20000001 is 8 in 32 bits, 2 x 0x80000002 is 4
    t.Charge(kTagExposureTime, kRational, 0x20000001u, Octets().U32(10, motorola).U32(1250, motorola))
        .Charge(kTagOrientation, kShort, 0x80000002u, Octets().U16(6, motorola).U16(0, motorola));
    // The sizes that count are the wrapped ones: 8 bytes hold the rational 10/1250, and 4 bytes
    // fit in the entry's field, whose first unit is 6. Computing these sizes in 64 bits would make
    // both entries look too large and lose their items.
    const Resultat r = LireTiff(t);
    EXPECT_EQ(Items(r.enr), Attendus({{kVitesse, "1/125"}, {kOrientation, "6"}})) << NomOrdre(motorola);
  }
}

TEST(LireIFD, TailleDeclareeEnorme_EntreeSauteeSansLireNiAllouer) {
  struct Cas {
    const char* nom;
    std::uint16_t etiquette;
    std::uint16_t type;
    std::uint32_t nombre;
  };
  // Each payload takes at least 2^31 bytes without wrapping: 8 x 0x10000000 is 0x80000000.
  // TexteDeclareEnorme accepts a comment of 2^31 - 8192 bytes, so the limit lies between the two.
  const Cas cas[] = {
      {"commentaire de 2^31 octets", kTagUserComment, kUndefined, 0x80000000u},
      {"modele de 2^32 - 1 octets", kTagModel, kAscii, 0xFFFFFFFFu},
      {"date de 2^31 + 1 octets", kTagDateTimeOriginal, kAscii, 0x80000001u},
      {"vitesse de 8 x 2^28 octets", kTagExposureTime, kRational, 0x10000000u},
  };
  for (const Cas& c : cas) {
    Tiff t(kMotorola);
    // The model comes first, so in the case with a second, oversized model entry the text "E990"
    // has to survive; the orientation placed last shows that the reading goes on.
    t.Ascii(kTagModel, "E990").Entree(c.etiquette, c.type, c.nombre, 64).Court(kTagOrientation, 6);
    // the source claims 16 GiB: the size alone must make the entry skipped, and only it
    SourceGeante source(t.Construire());
    TEnrImage enr = EnrVide();
    EXPECT_TRUE(LireEXIF(source, 0, enr, ReglagesFrancais())) << c.nom;
    EXPECT_EQ(Items(enr), Attendus({{kAppareil, "E990"}, {kOrientation, "6"}})) << c.nom;
    // Even the header and the directory must be read in pieces under 64 bytes, so one large read
    // of a refused payload is enough to fail here.
    EXPECT_LT(source.plusGrandeLecture, 64u) << c.nom;
  }
}

TEST(LireIFD, TexteDeclareEnorme_CoupeAuxPremiers64KiO) {
  constexpr std::uint32_t kOffsetTexte = 4096;
  // The limit applies to the text without the 8-byte prefix of a comment, so the largest read
  // allowed below is 65536 + 8 bytes.
  constexpr std::size_t kBorne = 64 * 1024;
  struct Cas {
    const char* nom;
    std::uint16_t etiquette;
    std::uint16_t type;
    std::uint32_t nombre;
    Octets tete;   // the payload's first bytes
    Octets motif;  // repeated to the payload's end
    Item item;
    std::string attendu;
  };
  for (const bool motorola : kOrdres) {
    // Encodes 16-bit units in the byte order of the current pass, as the UNICODE comments need.
    const auto u16 = [motorola](std::initializer_list<std::uint16_t> unites) {
      Octets o;
      for (const std::uint16_t u : unites) o.U16(u, motorola);
      return o;
    };
    // The repeat counts follow from the 65536-byte limit. After "x", 65535 bytes remain, which is
    // 32767 characters of 2 bytes and one half, hence kBorne / 2 - 1. After the 2-byte 'a', 65534
    // bytes hold 16383 surrogate pairs of 4 bytes and one half, hence kBorne / 4 - 1. In
    // Windows-1252 the limit counts bytes of the file, so 65536 of them become twice as many in
    // UTF-8.
    const Cas cas[] = {
        {"modele de 5 Mo", kTagModel, kAscii, 5'000'000, Octets(), Octets().Texte("M"), kAppareil,
         std::string(kBorne, 'M')},
        // the cut would split the last character: it goes whole, and the text stays UTF-8
        {"modele UTF-8 coupe dans un caractere", kTagModel, kAscii, 5'000'000, Octets().Texte("x"), Octets().Texte("é"),
         kAppareil, "x" + Fois(kBorne / 2 - 1, "é")},
        // Windows-1252: a byte is a character, the text is longer once in UTF-8
        {"modele Windows-1252", kTagModel, kAscii, 5'000'000, Octets(), Octets().Texte("\xE9"), kAppareil,
         Fois(kBorne, "é")},
        {"commentaire ASCII de 2 Go", kTagUserComment, kUndefined, 2'147'475'456,
         Octets().Texte(std::string_view("ASCII\0\0\0", 8)), Octets().Texte("c"), kCommentaire,
         std::string(kBorne, 'c')},
        {"commentaire UNICODE de 2 Go", kTagUserComment, kUndefined, 2'147'475'456,
         Octets().Texte(std::string_view("UNICODE\0", 8)), u16({0x00E9}), kCommentaire, Fois(kBorne / 2, "é")},
        // a surrogate pair split by the cut goes whole
        {"commentaire UNICODE coupe dans une paire", kTagUserComment, kUndefined, 2'147'475'456,
         Octets().Texte(std::string_view("UNICODE\0", 8)).Ajouter(u16({'a'})), u16({0xD83D, 0xDE00}), kCommentaire,
         "a" + Fois(kBorne / 4 - 1, "\U0001F600")},
        {"date de 1 Go", kTagDateTimeOriginal, kAscii, 1u << 30, Octets().Texte("2003:12:25 14:30:05").U8(0),
         Octets().Texte("9"), kDatePDV, "25/12/2003 14:30:05"},
    };
    for (const Cas& c : cas) {
      SCOPED_TRACE(std::string(c.nom) + " " + NomOrdre(motorola));
      Tiff t(motorola);
      t.Entree(c.etiquette, c.type, c.nombre, kOffsetTexte).Court(kTagOrientation, 6);
      Octets debut = t.Construire();
      // Pads up to the offset written in the entry so that the payload's first bytes land there.
      // The built TIFF must be shorter than 4096 bytes, or this unsigned subtraction would wrap.
      debut.Zeros(kOffsetTexte - debut.size()).Ajouter(c.tete);
      // The source ends exactly where the payload does, so the entry is valid as declared and a
      // shortened text can come from the limit alone.
      SourceMotif source(debut, c.motif, std::uint64_t{kOffsetTexte} + c.nombre);
      TEnrImage enr = EnrVide();
      EXPECT_TRUE(LireEXIF(source, 0, enr, ReglagesFrancais()));
      EXPECT_EQ(enr.Item(c.item), c.attendu);
      // the reading goes on after the text
      EXPECT_EQ(enr.cOrientation, "6");
      EXPECT_LE(source.plusGrandeLecture, kBorne + 8);
    }
  }
}

TEST(LireEXIF, FichierCreuxDe2GoCommentaireDe2Go_TexteLuSansLeReste) {
  constexpr std::uint32_t kOffsetTexte = 256;
  // 256 + 2,147,475,456 is 2,147,475,712, just under the 2^31 bytes given to the file below. The
  // comment thus lies wholly inside it and cannot be skipped for running past the end.
  constexpr std::uint32_t kTailleCommentaire = 2'147'475'456;
  DossierTemporaire dossier;
  const struct {
    Octets tete;
    const char* attendu;
  } cas[] = {
      {CommentaireUnicode(u"Bonjour", kIntel), "Bonjour"},
      {CommentaireAscii("Bonjour"), "Bonjour"},
  };
  for (const auto& c : cas) {
    Tiff t(kIntel);
    t.Ascii(kTagModel, "E990").SousIFDExif().Entree(kTagUserComment, kUndefined, kTailleCommentaire, kOffsetTexte);
    Octets tiff = t.Construire();
    tiff.Zeros(kOffsetTexte - tiff.size()).Ajouter(c.tete);
    // TIFF data run to the end of their file (a JPEG segment could not hold such a comment)
    const std::string chemin = dossier.Ecrire("x.tif", tiff);
    // the rest of the 2 GB is a hole: no disk is used
    std::filesystem::resize_file(chemin, std::uintmax_t{1} << 31);
    // The hole reads as zeros, so the comment has to end after "Bonjour", whether its units take
    // one byte or two.
    TEnrImage enr = EnrVide();
    EXPECT_TRUE(LireEXIFFichier(chemin, 0, enr, ReglagesFrancais()));
    EXPECT_EQ(enr.cAppareil, "E990");
    EXPECT_EQ(enr.cCommentaire, c.attendu);
  }
}

TEST(LireIFD, ChargePlusLongueQueLeFichier_EntreeSauteeAvantAllocation) {
  // Offset 8 is itself valid, which leaves the length as the reason to refuse. Even 200 bytes do
  // not fit, since the file holds little more than a header and three entries.
  for (const std::uint32_t nombre : {0x7FFFFFFFu, 0x10000u, 200u}) {
    Tiff t(kIntel);
    t.Court(kTagFlash, 1).Entree(kTagUserComment, kUndefined, nombre, 8).Court(kTagOrientation, 6);
    const Resultat r = LireTiff(t);
    EXPECT_TRUE(r.trouve) << nombre;
    EXPECT_EQ(Items(r.enr), Attendus({{kFlash, "Oui"}, {kOrientation, "6"}})) << nombre;
  }
}

TEST(LireIFD, ChargesReluesSansFin_LaLectureSArrete) {
  // a directory whose entries all point at the same large payload would make the reader go
  // over the file thousands of times
  Tiff t(kIntel);
  const std::uint32_t offsetCharge = 4096;
  // Forty payloads of 2048 bytes make 81920 bytes to read from a file of 6144. The total read has
  // to be bounded, as each entry taken alone is valid.
  for (int i = 0; i < 40; ++i) t.Entree(kTagModel, kAscii, 2048, offsetCharge);
  t.Court(kTagOrientation, 6);
  Octets fichier = t.Construire();
  fichier.Zeros(offsetCharge - fichier.size()).Texte("E990").Zeros(2044);
  const Resultat r = Lire(fichier, 0);
  EXPECT_TRUE(r.trouve);
  EXPECT_EQ(r.enr.cAppareil, "E990");
  // The orientation entry comes after the forty others and is expected not to be reached, so the
  // default stays. Being stopped this way still gives true and keeps the model already read.
  EXPECT_EQ(r.enr.cOrientation, "1");
}

TEST(LireIFD, FichierTronqueDansLeSousIFDExif_GardeIFD0EtLesEntreesLues) {
  for (const bool motorola : kOrdres) {
    Tiff t(motorola);
    t.Ascii(kTagModel, "NIKON D70").Court(kTagOrientation, 8);
    t.SousIFDExif()
        .Court(kTagWhiteBalance, 0)
        .Court(kTagISOSpeedRatings, 200)
        .Court(kTagFlash, 1)
        .Court(kTagMeteringMode, 2);
    // cut in the middle of the third entry
    const Octets fichier = Tronquer(t.Construire(), t.OffsetSousIFDExif() + 2 + 2 * kTailleEntree + 5);
    const Resultat r = Lire(fichier, 0);
    EXPECT_TRUE(r.trouve) << NomOrdre(motorola);
    // The cut falls after the sub-directory's 2-byte count, two whole entries and 5 bytes of the
    // third. The flash and metering entries are therefore lost. The white balance entry was read,
    // but its text is composed after the directories, which this reading does not complete.
    EXPECT_EQ(Items(r.enr), Attendus({{kAppareil, "NIKON D70"}, {kOrientation, "8"}, {kISO, "200"}}))
        << NomOrdre(motorola);
  }
}

TEST(LireIFD, NombreDEntreesTropGrand_GardeLesEntreesPresentes) {
  Tiff t(kMotorola);
  t.Ascii(kTagModel, "E990").Court(kTagOrientation, 3).Court(kTagWhiteBalance, 1);
  Octets fichier = t.Construire();
  // IFD0's count, right after the header, now claims more entries than there are bytes
  fichier[8] = 0xFF;
  // In Motorola order byte 8 is the high byte of the count, so 3 entries become 0xFF03, or 65283.
  // The three real ones must be kept when the reading runs off the end.
  const Resultat r = Lire(fichier, 0);
  EXPECT_TRUE(r.trouve);
  EXPECT_EQ(r.enr.cAppareil, "E990");
  EXPECT_EQ(r.enr.cOrientation, "3");
  // The balance entry is there and was read, but the directory broke off before the step that
  // turns it into text.
  EXPECT_EQ(r.enr.cBalanceBlancs, "");
}

// ---- Values where their directory does not say

TEST(LireEXIF, ValeurHorsDuSegmentAPP1_ItemVideLaSuiteLue) {
  // the focal length's offset leads past the APP1 segment's end, into the next segment,
  // which holds bytes that would read as a valid rational; or its payload straddles the end
  for (const bool motorola : kOrdres) {
    const auto tiff = [motorola](std::uint32_t offset) {
      Tiff t(motorola);
      t.Ascii(kTagModel, "PENTAX").Entree(kTagFocalLength, kRational, 1, offset).Court(kTagOrientation, 6);
      return t.Construire();
    };
    // The length does not depend on the offset stored in the entry, so a build with 0 tells where
    // the TIFF data end, and with them the APP1 segment.
    const std::uint32_t fin = static_cast<std::uint32_t>(tiff(0).size());
    const Octets voisin = Octets().U32(78, motorola).U32(10, motorola).U32(78, motorola).U32(10, motorola);
    // fin + 4 skips the next segment's marker and length, 2 bytes each, and lands exactly on its
    // 78/10. fin - 2 leaves 2 of the 8 bytes inside the segment and 6 outside. Both must be
    // refused although the bytes exist in the file.
    for (const std::uint32_t offset : {fin + 4, fin - 2}) {
      const Resultat r = Lire(Jpeg({SegmentExif(tiff(offset)), SegmentJpeg(0xE2, voisin)}), kChercherAPP1);
      EXPECT_TRUE(r.trouve);
      EXPECT_EQ(Items(r.enr), Attendus({{kAppareil, "PENTAX"}, {kOrientation, "6"}}))
          << NomOrdre(motorola) << " " << offset - fin;
    }
    // the same bytes at the same offset inside the segment are the value
    Octets dedans = tiff(fin + 4);
    // The 4 zeros take the room of the neighbour's marker and length, so the rational sits at fin
    // + 4 as before. Reading "7,80" here shows that the segment's end, not the bytes or the
    // offset, caused the refusal above.
    dedans.Zeros(4).Ajouter(voisin);
    EXPECT_EQ(Lire(Jpeg({SegmentExif(dedans)}), kChercherAPP1).enr.cFocale, "7,80") << NomOrdre(motorola);
  }
}

TEST(LireEXIF, CommentaireQuiNEstPasUnTexte_Vide) {
  struct Cas {
    const char* nom;
    Octets commentaire;
    std::string attendu;
  };
  // One control code inside the text empties the whole comment, apart from tab, carriage return
  // and line feed. Codes after the terminating zero do not count, as the last case shows with its
  // 0x01. Some literals are split in two because a hexadecimal escape takes in the letters that
  // follow when they are also hexadecimal digits: "\x01cd" would be a single escape.
  const Cas cas[] = {
      // binary data after zero and control bytes, as a phone writes it
      {"binaire apres des zeros", Octets().Texte(std::string_view("ASCII\0\0\0\x0A\0\0\0JKJK'\x10\x1B|\xB9\xFA\0", 20)),
       ""},
      {"code de controle",
       CommentaireAscii("ab\x01"
                        "cd"),
       ""},
      {"UNICODE avec un code de controle",
       CommentaireUnicode(u"a\x1B"
                          u"b",
                          kIntel),
       ""},
      // what text is
      {"tabulation et sauts de ligne", CommentaireAscii("a\tb\r\nc"), "a\tb\r\nc"},
      {"texte apres des zeros", CommentaireAscii(std::string_view("\0\0 abc\0\x01", 8)), "abc"},
  };
  for (const Cas& c : cas) {
    Tiff t(kIntel);
    t.Ascii(kTagModel, "SM-G930V").SousIFDExif().NonDefini(kTagUserComment, c.commentaire).Court(kTagFlash, 1);
    const Resultat r = LireTiff(t);
    EXPECT_EQ(r.enr.cCommentaire, c.attendu) << c.nom;
    // The flash entry follows the comment, so a refused comment must not stop the directory from
    // being read.
    EXPECT_EQ(r.enr.cFlash, "Oui") << c.nom;
  }
}
