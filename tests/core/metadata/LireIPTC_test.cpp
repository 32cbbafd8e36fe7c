/*
 * Checks how IPTC datasets inside a JPEG end up in the items and flags of a TEnrImage. Most tests
 * chain dataset builders, wrap the bytes in an APP13 segment and read them from memory through the
 * helpers below; one test goes through a real file path, and another calls the text cleaning
 * directly. A record can be passed in already filled, since the reader has to clear old IPTC
 * values while leaving the EXIF side alone. The expected values also fix the order of the text
 * steps: cleaning, cutting at a zero byte, conversion to UTF-8, then joining or shortening.
 */
#include "metadata/LireIPTC.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "DossierTemporaire.h"
#include "FichierLu.h"
#include "Iptc.h"
#include "metadata/Texte.h"

namespace {

// The record comes in by value and goes back as a copy, so a test can feed the result of one read
// into the next and compare it with what the caller still holds.
TEnrImage Lire(const Octets& fichier, TEnrImage enr = {}) {
  SourceMemoire source(fichier.vecteur());
  LireIPTC(source, enr);
  return enr;
}

TEnrImage LireDataSets(const DataSetsIptc& datasets) { return Lire(JpegIptc(datasets)); }

// A record as the previous image left it: every item filled, every flag set.
TEnrImage EnrRempli() {
  TEnrImage enr;
  // The marker text is not empty, so afterwards an item still holding "ancien" was left alone and
  // an empty one was cleared.
  for (int i = 0; i < kNbItems; ++i) enr.Item(i) = "ancien";
  enr.bEXIF = enr.bIPTC = enr.bLegende = enr.bMotsCles = enr.bCategories = enr.bCredits = enr.bOrigine = true;
  return enr;
}

}  // namespace

// The creation date is not in this table because its text is rearranged rather than copied; it has
// its own test.
TEST(LireIPTC, ChaqueDataSetVaDansSonItem) {
  struct Cas {
    std::uint8_t dataset;
    int item;
  };
  const Cas cas[] = {
      {kIptcNomObjet, kOrigineNom},  {kIptcCategorie, kCategorie},        {kIptcCategorieSuppl, kCategorieSuppl},
      {kIptcMotsCles, kMotsCles},    {kIptcVille, kOrigineVille},         {kIptcEtat, kOrigineEtat},
      {kIptcPays, kOriginePays},     {kIptcTitre, kLegendeTitre},         {kIptcCredit, kCredits},
      {kIptcSource, kCreditsSource}, {kIptcCopyright, kLegendeCopyright}, {kIptcLegende, kLegendeTexte},
      {kIptcAuteur, kLegendeAuteur},
  };
  for (const Cas& c : cas) {
    // Dataset 200 belongs to no item, so "autre" must not show up anywhere, and the dataset after
    // it must still be read.
    const TEnrImage enr = LireDataSets(DataSetsIptc().Version().DataSet(200, "autre").DataSet(c.dataset, "valeur"));
    for (int i = kPremierIPTC; i <= kDernierIPTC; ++i) {
      // Checking the whole IPTC range, not just the expected item, also catches a value written to
      // a second item.
      EXPECT_EQ(enr.Item(i), i == c.item ? "valeur" : "") << int{c.dataset} << " item " << i;
    }
    EXPECT_TRUE(enr.bIPTC);
  }
}

TEST(LireIPTC, FichierComplet_DrapeauxDeGroupe_ItemsEXIFIntacts) {
  TEnrImage enr = EnrRempli();
  // Starting from false shows that the reader does not switch the EXIF flag on; the test with no
  // IPTC data starts from true and shows that it does not switch it off.
  enr.bEXIF = false;
  enr = Lire(JpegIptc(DataSetsIptc()
                          .Version()
                          .DataSet(kIptcTitre, "Titre")
                          .DataSet(kIptcMotsCles, "a")
                          .DataSet(kIptcMotsCles, "b")
                          .DataSet(kIptcMotsCles, "c")
                          .DataSet(kIptcCategorieSuppl, "x")
                          .DataSet(kIptcCategorieSuppl, "y")
                          .DataSet(kIptcDateCreation, "20031225")
                          .DataSet(kIptcTitre, "Second titre")),
             enr);
  // For a dataset that is not repeatable the last value wins, whereas keywords and extra
  // categories are joined with one space in file order.
  EXPECT_EQ(enr.cLegendeTitre, "Second titre");
  EXPECT_EQ(enr.cMotsCles, "a b c");
  EXPECT_EQ(enr.cCategorieSuppl, "x y");
  EXPECT_EQ(enr.cOrigineDate, "25/12/2003");
  EXPECT_EQ(enr.cCredits, "");
  EXPECT_TRUE(enr.bIPTC && enr.bLegende && enr.bMotsCles && enr.bCategories && enr.bOrigine);
  // This flag was true on entry. No credit dataset was read, so it has to be worked out again from
  // the items rather than only ever raised.
  EXPECT_FALSE(enr.bCredits);
  for (int i = kPremierEXIF; i <= kDernierEXIF; ++i) EXPECT_EQ(enr.Item(i), "ancien");
  EXPECT_FALSE(enr.bEXIF);
}

// The repeatable datasets keep their values apart beside the joined text: "New York" is one
// keyword, "New" and "York" two. An empty value joins the text but is no value; a record
// reused for the next image holds only that image's values.
TEST(LireIPTC, MotsClesEtCategoriesSuppl_ValeursUneAUne) {
  TEnrImage enr = Lire(JpegIptc(DataSetsIptc()
                                    .DataSet(kIptcMotsCles, "New York")
                                    .DataSet(kIptcMotsCles, "  ")
                                    .DataSet(kIptcMotsCles, "New")
                                    .DataSet(kIptcCategorieSuppl, "caf\xE9")
                                    .DataSet(kIptcMotsCles, "York")
                                    .DataSet(kIptcTitre, "Titre")),
                       EnrRempli());
  using Valeurs = std::vector<std::string_view>;
  // The two spaces come from the blank keyword: "New York", then a space and nothing, then a space
  // and "New", then a space and "York". Splitting this text on spaces could not give the keywords
  // back.
  EXPECT_EQ(enr.cMotsCles, "New York  New York");
  EXPECT_EQ(enr.Valeurs(kMotsCles), (Valeurs{"New York", "New", "York"}));
  EXPECT_EQ(enr.Valeurs(kCategorieSuppl), (Valeurs{"caf\xC3\xA9"}));
  // An item that is not repeatable gives its whole text as a single value, and an empty item gives
  // none.
  EXPECT_EQ(enr.Valeurs(kLegendeTitre), (Valeurs{"Titre"}));
  EXPECT_EQ(enr.Valeurs(kCredits), Valeurs{});

  enr = Lire(JpegIptc(DataSetsIptc().DataSet(kIptcMotsCles, "Seul")), enr);
  EXPECT_EQ(enr.Valeurs(kMotsCles), (Valeurs{"Seul"}));
  EXPECT_EQ(enr.Valeurs(kCategorieSuppl), Valeurs{});
  // a text cut short after reading keeps the values before the cut
  enr = Lire(JpegIptc(DataSetsIptc().DataSet(kIptcMotsCles, "a").DataSet(kIptcMotsCles, "bc")), enr);
  // The joined text "a bc" becomes "a b". The second value now runs past the end, so it is dropped
  // whole instead of coming back as "b".
  enr.cMotsCles.resize(3);
  EXPECT_EQ(enr.Valeurs(kMotsCles), (Valeurs{"a"}));
}

TEST(LireIPTC, VilleSeule_OrigineEtIPTCSeulement) {
  const TEnrImage enr = Lire(JpegIptc(DataSetsIptc().DataSet(kIptcVille, "Paris")), EnrRempli());
  EXPECT_EQ(enr.cOrigineVille, "Paris");
  EXPECT_TRUE(enr.bOrigine);
  EXPECT_TRUE(enr.bIPTC);
  // These four flags came in as true, so a single city must clear them as well as set its own
  // group.
  EXPECT_FALSE(enr.bLegende || enr.bMotsCles || enr.bCategories || enr.bCredits);
}

TEST(LireIPTC, DataSetsHorsEnregistrement2_Ignores) {
  // With three arguments the first is the record number. The title and keyword numbers under
  // records 1 and 3 must not reach the items, while the city after them proves that skipped
  // datasets are stepped over by their length.
  const TEnrImage enr = LireDataSets(DataSetsIptc()
                                         .DataSet(2, 0, "\x00\x04")
                                         .DataSet(1, kIptcTitre, "enveloppe")
                                         .DataSet(3, kIptcMotsCles, "objet")
                                         .DataSet(2, kIptcVille, "Lyon"));
  EXPECT_EQ(enr.cLegendeTitre, "");
  EXPECT_EQ(enr.cMotsCles, "");
  EXPECT_EQ(enr.cOrigineVille, "Lyon");
}

TEST(NettoyerTexte, RetoursALaLigneEtBlancs) {
  struct Cas {
    std::string_view brut;
    const char* attendu;
  };
  // A line break becomes a space and a run of spaces shrinks to one, so "a \r \n b" gives "a b".
  // The literals around 0xA0 are split because a following "a" would be taken as another hex
  // digit. The last case gives its length, since a view built from a plain literal stops at the
  // first zero byte.
  const Cas cas[] = {
      {"deux\r\nmots", "deux mots"},
      {"  \t un   deux \x01", "un deux"},
      {"a \r \n b", "a b"},
      {"\r\n\r\n", ""},
      {"a\tb", "a\tb"},  // other control bytes inside are kept
      {"\xA0"
       "a"
       "\xA0",
       "\xA0"
       "a"
       "\xA0"},                              // only bytes up to 0x20 are blanks
      {std::string_view("\0 a\0", 4), "a"},  // zero bytes at the ends are trimmed
  };
  for (const Cas& c : cas) EXPECT_EQ(NettoyerTexte(c.brut), c.attendu) << c.brut;
}

TEST(LireIPTC, OctetZero_FinDuTexteApresNettoyage) {
  // Explicit lengths keep the zero bytes in the test data. The date literal is split after its
  // zero because "\0" followed by "12" would be read as one octal escape.
  const TEnrImage enr = LireDataSets(DataSetsIptc()
                                         .DataSet(kIptcTitre, std::string_view("abc\0def", 7))
                                         .DataSet(kIptcLegende, std::string_view("ab \0 cd", 7))
                                         .DataSet(kIptcMotsCles, std::string_view("\0a", 2))
                                         .DataSet(kIptcMotsCles, std::string_view("b\0c", 3))
                                         .DataSet(kIptcDateCreation, std::string_view("2003\0"
                                                                                      "1225",
                                                                                      9))
                                         .DataSet(kIptcVille, std::string_view("\0", 1)));
  EXPECT_EQ(enr.cLegendeTitre, "abc");
  // Cleaning sees "ab \0 cd", where the space before the zero is not at an end and so survives.
  // Cutting first would have trimmed the result to "ab".
  EXPECT_EQ(enr.cLegendeTexte, "ab ");  // the cut comes after the cleaning
  // The zero that opens the first keyword is trimmed as a blank, leaving "a"; the zero inside the
  // second one ends it, leaving "b".
  EXPECT_EQ(enr.cMotsCles, "a b");
  EXPECT_EQ(enr.cOrigineDate, "//2003");
  EXPECT_EQ(enr.cOrigineVille, "");
  EXPECT_TRUE(enr.bOrigine);  // the date's slashes fill the origin group
}

TEST(LireIPTC, ConversionUtf8_ChaqueMorceauAvantLaJonction) {
  const TEnrImage enr = LireDataSets(DataSetsIptc()
                                         .DataSet(kIptcMotsCles, "caf\xE9")            // Windows-1252
                                         .DataSet(kIptcMotsCles, "\xC3\xA9t\xC3\xA9")  // UTF-8
                                         .DataSet(kIptcCredit, "\x80 5"));
  // The first keyword is not valid UTF-8 and is decoded as Windows-1252; the second is valid and
  // kept as it is. Joined first, the mixture would be invalid as a whole, and decoding it would
  // garble the second word.
  EXPECT_EQ(enr.cMotsCles, "caf\xC3\xA9 \xC3\xA9t\xC3\xA9");
  EXPECT_EQ(enr.cCredits, "\xE2\x82\xAC 5");
}

TEST(LireIPTC, Categorie_64PremiersCaracteres) {
  const std::string a63(63, 'a');
  struct Cas {
    std::string brut;
    std::string attendu;
  };
  // The limit counts characters, not bytes: 63 letters plus a two-byte "é" make 64 characters in
  // 65 bytes, and a cut at 64 bytes would split the "é". In the last case, cutting before the
  // cleaning would leave only 62 letters.
  const Cas cas[] = {
      {std::string(70, 'c'), std::string(64, 'c')},
      {std::string(64, 'c'), std::string(64, 'c')},
      {"courte", "courte"},
      {a63 + "\xC3\xA9"
             "b",
       a63 + "\xC3\xA9"},              // a two-byte 64th character is kept whole
      {a63 + "b\xC3\xA9", a63 + "b"},  // and a 65th one left out
      {a63 + "\xE9"
             "b",
       a63 + "\xC3\xA9"},                                         // counted after the Windows-1252 decoding
      {"  " + std::string(64, 'c') + "d", std::string(64, 'c')},  // counted after the cleaning
  };
  for (const Cas& c : cas)
    EXPECT_EQ(LireDataSets(DataSetsIptc().DataSet(kIptcCategorie, c.brut)).cCategorie, c.attendu);
}

TEST(LireIPTC, DateCreation_JJMMAAAA) {
  struct Cas {
    std::string brut;
    const char* attendu;
  };
  // The text is split by position, four characters for the year, two for the month and two for the
  // day, with no check for digits. So "2003122" gives day "2", and "abcdefghij" loses its "ij".
  // Missing parts stay empty but both slashes are written, even for an empty dataset. Positions
  // count characters, as the accented case shows with its two-byte letters.
  const Cas cas[] = {
      {"20031225", "25/12/2003"},
      {" 20031225 ", "25/12/2003"},
      {"", "//"},
      {"2003", "//2003"},
      {"200312", "/12/2003"},
      {"2003122", "2/12/2003"},
      {"abcdefghij", "gh/ef/abcd"},
      {"\xC3\x80\xC3\x80\xC3\x80\xC3\x80\xC3\x89\xC3\x89\xC3\x88\xC3\x88",  // ÀÀÀÀÉÉÈÈ: characters
       "\xC3\x88\xC3\x88/\xC3\x89\xC3\x89/\xC3\x80\xC3\x80\xC3\x80\xC3\x80"},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(LireDataSets(DataSetsIptc().DataSet(kIptcDateCreation, c.brut)).cOrigineDate, c.attendu) << c.brut;
  }
}

TEST(LireIPTC, FinDeSegment_DonneesCoupeesTeteIncomplete) {
  // the last dataset says 100 bytes but the segment ends after 6
  TEnrImage enr = LireDataSets(DataSetsIptc().DataSet(kIptcVille, "Lyon").DataSet(2, kIptcTitre, 100, "abcdef"));
  // A length that runs past the segment is cut down to the bytes present, so the dataset is kept
  // rather than refused.
  EXPECT_EQ(enr.cLegendeTitre, "abcdef");
  EXPECT_EQ(enr.cOrigineVille, "Lyon");

  // a head cut by the segment's end is not read
  Octets charge = Octets().Ajouter(DataSetsIptc().DataSet(kIptcVille, "Lyon").octets()).Texte("\x1C\x02");
  // A head takes five bytes: marker, record, dataset number and a two-byte length. This one stops
  // after three, so there is no length to read.
  charge.U8(kIptcTitre);
  enr = Lire(Jpeg({SegmentJpeg(0xED, charge)}));
  EXPECT_EQ(enr.cOrigineVille, "Lyon");
  EXPECT_EQ(enr.cLegendeTitre, "");
}

TEST(LireIPTC, DataSetLePlusLong_GardeCeQueLeSegmentTient) {
  // a dataset's 16-bit length cannot claim more than a segment holds: its text is below the
  // bound that the readers put on texts
  const std::string legende(65'535 - 2 - 5, 'x');
  // The text has 65,528 bytes: the 65,535 a segment can declare, less 2 for its own length field
  // and 5 for the dataset head. The dataset declares 65,535, which is 7 more than are there.
  const TEnrImage enr =
      Lire(Jpeg({SegmentJpeg(0xED, DataSetsIptc().DataSet(2, kIptcLegende, 0xFFFF, legende).octets())}));
  EXPECT_EQ(enr.cLegendeTexte, legende);
  EXPECT_LE(enr.cLegendeTexte.size(), kTailleTexteMax);
}

TEST(LireIPTC, OctetEntreDataSets_NonExamine) {
  Octets charge = DataSetsIptc().DataSet(kIptcVille, "Lyon").octets();
  // The dataset before this one supplies the 1C 02 pair that lets the reader find the start. From
  // there it moves on by lengths, so the first byte of a later head is passed over whatever it
  // holds.
  charge.U8(0x00).U8(2).U8(kIptcTitre).U16BE(5).Texte("Titre");  // no 0x1C before the head
  const TEnrImage enr = Lire(Jpeg({SegmentJpeg(0xED, charge)}));
  EXPECT_EQ(enr.cLegendeTitre, "Titre");
}

TEST(LireIPTC, PasDeDonnees_ItemsVidesDrapeauxDeGroupeGardes) {
  const Octets entier = Jpeg({SegmentJpeg(0xED, ChargeApp13(DataSetsIptc().DataSet(kIptcVille, "Lyon")))});
  Octets segmentCoupe;
  // All but the last byte is copied, so the segment declares more than the file holds. Such a
  // segment gives nothing at all, unlike a dataset that overruns its segment, whose text is kept
  // up to the cut.
  for (std::size_t i = 0; i + 1 < entier.size(); ++i) segmentCoupe.U8(entier.vecteur()[i]);

  struct Cas {
    const char* nom;
    Octets fichier;
  };
  // A segment's length counts its own two bytes, so 0 and 1 are impossible; the bytes behind them
  // look like a dataset and must still not be read. The TIFF case also contains a real dataset,
  // but the file does not start as a JPEG.
  const Cas cas[] = {
      {"sans APP13", Jpeg({SegmentJpeg(0xE1, Octets().Texte("Exif").Zeros(2)), Octets{0xFF, 0xD9}})},
      {"APP13 sans 1C 02", Jpeg({SegmentJpeg(0xED, Octets().Texte("Photoshop 3.0").U8(0).Texte("\x1C\x01"))})},
      {"segment au-dela de la fin", segmentCoupe},
      {"longueur 0", Jpeg({Octets{0xFF, 0xED, 0x00, 0x00, 0x1C, 0x02, 0x5A, 0x00, 0x01, 'x'}})},
      {"longueur 1", Jpeg({Octets{0xFF, 0xED, 0x00, 0x01, 0x1C, 0x02, 0x5A, 0x00, 0x01, 'x'}})},
      {"fichier TIFF", Octets().Texte("II*").U8(0).U32LE(8).Ajouter(DataSetsIptc().DataSet(kIptcVille, "x").octets())},
      {"fichier vide", Octets()},
  };
  for (const Cas& c : cas) {
    const TEnrImage enr = Lire(c.fichier, EnrRempli());
    for (int i = kPremierIPTC; i <= kDernierIPTC; ++i) EXPECT_EQ(enr.Item(i), "") << c.nom << " item " << i;
    EXPECT_FALSE(enr.bIPTC) << c.nom;
    // With no datasets found, the group flags keep the values they came in with, even though the
    // items are now empty. After such a read only bIPTC tells about this image, so test it before
    // the group flags.
    EXPECT_TRUE(enr.bLegende && enr.bMotsCles && enr.bCategories && enr.bCredits && enr.bOrigine) << c.nom;
    EXPECT_EQ(enr.cAppareil, "ancien") << c.nom;
    EXPECT_TRUE(enr.bEXIF) << c.nom;
  }
}

TEST(LireIPTC, IPTCDansUnAPP13Suivant) {
  // This segment has the Photoshop signature and a resource but no datasets, so the search has to
  // carry on to later segments, including past one of another type.
  const Octets sansIptc = Octets().Texte("Photoshop 3.0").U8(0).Ajouter(Ressource8BIM(0x03ED, Octets().Zeros(16)));
  const Octets avecIptc = ChargeApp13(DataSetsIptc().DataSet(kIptcCredit, "This is a credit"));
  struct Cas {
    const char* nom;
    Octets fichier;
  };
  const Cas cas[] = {
      {"le second segment, a la suite", Jpeg({SegmentJpeg(0xED, sansIptc), SegmentJpeg(0xED, avecIptc)})},
      {"apres un autre segment",
       Jpeg({SegmentJpeg(0xED, sansIptc), SegmentJpeg(0xE1, Octets().Texte("http")), SegmentJpeg(0xED, avecIptc)})},
  };
  for (const Cas& c : cas) {
    const TEnrImage enr = Lire(c.fichier);
    EXPECT_EQ(enr.cCredits, "This is a credit") << c.nom;
    EXPECT_TRUE(enr.bCredits && enr.bIPTC) << c.nom;
  }
  // the first segment that holds datasets is the only one read
  const Octets autreIptc = ChargeApp13(DataSetsIptc().DataSet(kIptcVille, "Lyon"));
  const TEnrImage enr = Lire(Jpeg({SegmentJpeg(0xED, autreIptc), SegmentJpeg(0xED, avecIptc)}));
  EXPECT_EQ(enr.cOrigineVille, "Lyon");
  EXPECT_EQ(enr.cCredits, "");
}

TEST(LireIPTC, BlocPhotoshopSurDeuxSegments_LuEntier) {
  // the IPTC resource claims more than its segment holds: the next APP13 segment of the block
  // carries the rest after the signature again, a dataset cut in two
  const Octets bloc =
      ChargeApp13(DataSetsIptc().DataSet(kIptcVille, "Lyon").DataSet(kIptcLegende, "Une longue legende"));
  // The last 8 bytes are " legende", so the first segment ends right after "Une longue", in the
  // middle of the caption's text.
  const std::size_t coupe = bloc.size() - 8;
  Octets premier;
  Octets suite = Octets().Texte("Photoshop 3.0").U8(0);
  for (std::size_t i = 0; i < bloc.size(); ++i) (i < coupe ? premier : suite).U8(bloc.vecteur()[i]);
  // This segment also carries the signature, but the resource is already complete by then, so its
  // title must not be added.
  const Octets ensuite = SegmentJpeg(0xED, ChargeApp13(DataSetsIptc().DataSet(kIptcTitre, "Pas du bloc")));

  TEnrImage enr = Lire(Jpeg({SegmentJpeg(0xED, premier), SegmentJpeg(0xED, suite), ensuite}));
  EXPECT_EQ(enr.cOrigineVille, "Lyon");
  EXPECT_EQ(enr.cLegendeTexte, "Une longue legende");
  EXPECT_EQ(enr.cLegendeTitre, "");

  // a segment that does not carry the signature is no part of the block: the dataset stays cut
  Octets autre;
  for (std::size_t i = coupe; i < bloc.size(); ++i) autre.U8(bloc.vecteur()[i]);
  enr = Lire(Jpeg({SegmentJpeg(0xED, premier), SegmentJpeg(0xED, autre)}));
  EXPECT_EQ(enr.cOrigineVille, "Lyon");
  // Without the signature the second segment is not joined, and the caption stops at the cut, like
  // a dataset that overruns a single segment.
  EXPECT_EQ(enr.cLegendeTexte, "Une longue");
}

TEST(LireIPTC, DataSetsSansTexte_DrapeauxRemisAFaux) {
  // Datasets are found here but their text cleans to nothing. All the IPTC flags are then
  // recomputed to false, unlike the case with no datasets, where the group flags are kept. So
  // bIPTC means that some text was read, not that datasets exist.
  const TEnrImage enr = Lire(JpegIptc(DataSetsIptc().Version().DataSet(kIptcTitre, "  \r\n")), EnrRempli());
  EXPECT_EQ(enr.cLegendeTitre, "");
  EXPECT_FALSE(enr.bIPTC || enr.bLegende || enr.bMotsCles || enr.bCategories || enr.bCredits || enr.bOrigine);
}

TEST(LireIPTC, ParChemin) {
  DossierTemporaire dossier;
  const std::string chemin = dossier.Ecrire("photo.jpg", JpegIptc(DataSetsIptc().DataSet(kIptcPays, "France")));
  TEnrImage enr;
  LireIPTCFichier(chemin, enr);
  EXPECT_EQ(enr.cOriginePays, "France");
  EXPECT_TRUE(enr.bIPTC);
  // The record is filled again so that the missing file has something to clear: a file that cannot
  // be read must not leave the previous image's country behind.
  enr = EnrRempli();
  LireIPTCFichier(dossier.Dossier() + "absent.jpg", enr);
  EXPECT_EQ(enr.cOriginePays, "");
  EXPECT_FALSE(enr.bIPTC);
}
