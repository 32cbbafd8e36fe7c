/*
 * Builds small CRW files in memory and checks the camera model and time stamp that LireCRW takes
 * from them by walking nested heaps depth first. Most tests assemble heaps with TasCiff; Lire
 * wraps them in a file, reads it with French settings and hands back the verdict with the items.
 * Three outcomes are told apart: false when the root directory cannot be found, true with an empty
 * item when a record gives nothing usable, and true with whatever was found before a bad entry or
 * a limit ended the walk.
 */
#include "metadata/LireCRW.h"

#include <gtest/gtest.h>

#include "Ciff.h"
#include "DossierTemporaire.h"
#include "FichierLu.h"

namespace {

// Keeps the return value beside the items, since a reading can succeed and still leave both of
// them empty.
struct Lecture {
  bool trouve;
  TEnrImage enr;
};

// The source lives only for this call; the result is returned by value and so outlives it.
Lecture Lire(const Octets& fichier) {
  SourceMemoire source(fichier.vecteur());
  Lecture l{false, {}};
  l.trouve = LireCRW(source, l.enr, ReglagesFrancais());
  return l;
}

Lecture Lire(const TasCiff& racine) { return Lire(FichierCrw(racine)); }

constexpr const char* kDate = "25/12/2003 14:30:05";

}  // namespace

// Orientation and title are filled in beforehand: the reader must leave them as they were and
// write nothing but the model and the date.
TEST(LireCRW, FichierTypique_ModeleEtDateSeulement) {
  TEnrImage enr;
  enr.cOrientation = "1";
  enr.cLegendeTitre = "titre";
  const Octets fichier = CrwTypique("Canon EOS 300D", 1072362605);
  SourceMemoire source(fichier.vecteur());
  ASSERT_TRUE(LireCRW(source, enr, ReglagesFrancais()));
  for (int i = 0; i < kNbItems; ++i) {
    const char* attendu = i == kAppareil       ? "Canon EOS 300D"
                          : i == kDatePDV      ? kDate
                          : i == kOrientation  ? "1"
                          : i == kLegendeTitre ? "titre"
                                               : "";
    EXPECT_EQ(enr.Item(i), attendu) << LibellesMD[static_cast<std::size_t>(i)];
  }
}

TEST(LireCRW, ParChemin_FichierAbsentOuDossier) {
  DossierTemporaire dossier;
  const std::string chemin = dossier.Ecrire("IMG_0001.CRW", CrwTypique("Canon EOS 10D", 0));
  TEnrImage enr;
  EXPECT_TRUE(LireCRWFichier(chemin, enr, ReglagesFrancais()));
  EXPECT_EQ(enr.cAppareil, "Canon EOS 10D");
  // A stamp of 0 is midnight on 1 January 1970, and midnight is shown as a date without a time.
  EXPECT_EQ(enr.cDatePDV, "01/01/1970");
  TEnrImage vide;
  EXPECT_FALSE(LireCRWFichier(dossier.Dossier() + "absent.CRW", vide, ReglagesFrancais()));
  EXPECT_FALSE(LireCRWFichier(dossier.CreerDossier("dossier.CRW"), vide, ReglagesFrancais()));
  EXPECT_EQ(vide.cAppareil, "");
}

TEST(LireCRW, RepertoireRacineIntrouvable_FauxSansRien) {
  // 2 + 4 + 8 + 4 + 8 bytes make 26, the header length written in the second field, so whatever is
  // appended to this header is the heap.
  const Octets entete = Octets().Texte("II").U32LE(26).Texte("HEAPCCDR").U32LE(0x00010002).Zeros(8);
  Octets derniers8FF = CrwTypique("EOS", 1);
  // The file's last four bytes hold the root directory's offset, which becomes 0xFFFFFFFF here,
  // far outside the heap.
  for (std::size_t i = derniers8FF.size() - 8; i < derniers8FF.size(); ++i) derniers8FF[i] = 0xFF;
  struct Cas {
    const char* nom;
    Octets fichier;
  };
  // In the last case the heap is 8 bytes, four of data and four of trailer, so offset 8 is one
  // past its end. The 3-byte heap cannot even hold the trailer.
  const Cas cas[] = {
      {"fichier vide", Octets()},
      {"en-tete tronque", Octets().Texte("II").U32LE(26).Texte("HEAP")},
      {"en-tete seul", entete},
      {"tas de 3 octets", Octets(entete).Zeros(3)},
      {"decalage 0xFFFFFFFF", Octets(entete).Texte("data").U32LE(0xFFFFFFFF)},
      {"huit derniers octets 0xFF", derniers8FF},
      // the offset must designate a byte of the heap, and the trailer is its last
      {"decalage a la fin du tas", Octets(entete).Texte("data").U32LE(8)},
  };
  for (const Cas& c : cas) {
    const Lecture l = Lire(c.fichier);
    EXPECT_FALSE(l.trouve) << c.nom;
    EXPECT_EQ(l.enr.cAppareil, "") << c.nom;
    EXPECT_EQ(l.enr.cDatePDV, "") << c.nom;
  }
}

TEST(LireCRW, RacineSansEnregistrement_VraiSansRien) {
  // The only record has a tag that is neither model nor date; finding the root directory is enough
  // for true.
  const Lecture l = Lire(TasCiff().Enregistrement(0x2005, Octets().Texte("raw")));
  EXPECT_TRUE(l.trouve);
  EXPECT_EQ(l.enr.cAppareil, "");
  EXPECT_EQ(l.enr.cDatePDV, "");
}

TEST(LireCRW, EnregistrementMarqueModele_TexteApresLePremierZero) {
  struct Cas {
    Octets enregistrement;
    const char* attendu;
  };
  // The model is the text between the first zero and the next one, or the end of the record if
  // there is no second zero. Without any zero the whole record is the model; with nothing after
  // the first zero it is empty.
  const Cas cas[] = {
      {MarqueModeleCiff("Canon", "Canon EOS 10D").Texte("reste"), "Canon EOS 10D"},
      {Octets().Texte("Canon").U8(0).Texte("EOS D60"), "EOS D60"},  // no second zero
      {Octets().Texte("EOS D30"), "EOS D30"},                       // no zero at all
      {Octets().Texte("Canon").U8(0), ""},
      {Octets{0, 0}, ""},
      {Octets(), ""},
      {MarqueModeleCiff("Canon", " EOS "), " EOS "},          // kept untrimmed
      {MarqueModeleCiff("Canon", "Caf\xE9"), "Caf\xC3\xA9"},  // Windows-1252 to UTF-8
  };
  for (const Cas& c : cas) {
    const Lecture l = Lire(TasCiff().Enregistrement(kCiffMarqueModele, c.enregistrement));
    EXPECT_TRUE(l.trouve);
    EXPECT_EQ(l.enr.cAppareil, c.attendu);
  }
}

TEST(LireCRW, DateCourte_ItemVideEtParcoursPoursuivi) {
  // Three bytes are too few for a time stamp, but the entry itself lies within the heap, so the
  // walk goes on to the model instead of stopping as it does on a bad entry.
  const Lecture l = Lire(TasCiff()
                             .Enregistrement(kCiffDatePrise, Octets{1, 2, 3})
                             .Enregistrement(kCiffMarqueModele, MarqueModeleCiff("Canon", "EOS")));
  EXPECT_TRUE(l.trouve);
  EXPECT_EQ(l.enr.cDatePDV, "");
  EXPECT_EQ(l.enr.cAppareil, "EOS");
}

TEST(LireCRW, PremierEnregistrementEnProfondeur_LesSuivantsNonExamines) {
  TasCiff sous;
  sous.Enregistrement(kCiffMarqueModele, MarqueModeleCiff("Canon", "profond"))
      .Enregistrement(kCiffDatePrise, DatePriseCiff(1072362605));
  TasCiff racine;
  // The sub-heap comes first in the root's directory, so it is walked before the root's own
  // records. If those replaced what was found, the result would be racine and 01/01/1970.
  racine.SousTas(kCiffSousTas, sous)
      .Enregistrement(kCiffMarqueModele, MarqueModeleCiff("Canon", "racine"))
      .Enregistrement(kCiffDatePrise, DatePriseCiff(0))
      // later records of the same tags are never looked at, whatever their fields
      .Entree(kCiffMarqueModele, 0xFFFFFFFF, 0xFFFFFFFF)
      .Entree(kCiffDatePrise, 0xFFFFFFFF, 0xFFFFFFFF);
  const Lecture l = Lire(racine);
  EXPECT_TRUE(l.trouve);
  EXPECT_EQ(l.enr.cAppareil, "profond");
  EXPECT_EQ(l.enr.cDatePDV, kDate);
}

TEST(LireCRW, AutresEntrees_NonExaminees) {
  TasCiff racine;
  // Sizes and offsets like these would end the walk if they were checked. Reading the model and
  // the date behind them shows that entries with other tags are passed over without a look at
  // their fields.
  racine.Entree(0x5803, 0xFFFFFFFF, 0xFFFFFFFF)
      .Entree(kCiffNomFichier, 0x90000000, 0xFFFFFFF0)
      .Entree(0x480A, 0xFFFFFFFF, 0xFFFFFFFF)  // the model tag with other location bits
      .Enregistrement(kCiffMarqueModele, MarqueModeleCiff("Canon", "EOS"))
      .Enregistrement(kCiffDatePrise, DatePriseCiff(1072362605));
  const Lecture l = Lire(racine);
  EXPECT_EQ(l.enr.cAppareil, "EOS");
  EXPECT_EQ(l.enr.cDatePDV, kDate);
}

TEST(LireCRW, QuatreNiveauxParcourus_LeCinquiemeIgnore) {
  // The root counts as level 1, so niveau5 is one level too deep. Each heap is filled before it is
  // handed to its parent, hence the order from the innermost outwards.
  TasCiff niveau5;
  niveau5.Enregistrement(kCiffMarqueModele, MarqueModeleCiff("Canon", "niveau 5"));
  TasCiff niveau4;
  niveau4.SousTas(kCiffSousTas, niveau5)
      .Entree(kCiffSousTasBis, 0xFFFFFFFF, 0xFFFFFFFF)  // a sub-heap down here is not examined
      .Enregistrement(kCiffDatePrise, DatePriseCiff(1072362605));
  TasCiff niveau3;
  niveau3.SousTas(kCiffSousTasBis, niveau4);
  TasCiff niveau2;
  niveau2.SousTas(kCiffSousTas, niveau3);
  Lecture l = Lire(TasCiff().SousTas(kCiffSousTas, niveau2));
  EXPECT_TRUE(l.trouve);
  EXPECT_EQ(l.enr.cAppareil, "");
  EXPECT_EQ(l.enr.cDatePDV, kDate);

  // The same nesting with the model one level higher, at level 4, where it must be read: this
  // fixes the limit from the other side.
  TasCiff modele4;
  modele4.Enregistrement(kCiffMarqueModele, MarqueModeleCiff("Canon", "niveau 4"));
  TasCiff modele3;
  modele3.SousTas(kCiffSousTas, modele4);
  TasCiff modele2;
  modele2.SousTas(kCiffSousTas, modele3);
  l = Lire(TasCiff().SousTas(kCiffSousTas, modele2));
  EXPECT_EQ(l.enr.cAppareil, "niveau 4");
}

// Each bad entry sits between the model and the time stamp: the walk stops there and keeps
// the model.
TEST(LireCRW, EntreeHostile_ArreteLeParcoursEtGardeLeModele) {
  TasCiff dateHorsSousTas;
  // This first version serves only to measure the heap. Changing the offset does not change the
  // size, so the rebuilt entry can point exactly at its own heap's end.
  dateHorsSousTas.Entree(kCiffDatePrise, 12, 0);
  // points just past the sub-heap's end, at a valid time stamp of the parent heap
  dateHorsSousTas = TasCiff().Entree(kCiffDatePrise, 12, dateHorsSousTas.Taille());
  // The record's bytes hold the number 50, and moving the directory to offset 0 makes them its
  // entry count, far more entries than the sub-heap has room for.
  TasCiff comptePlusLong;
  comptePlusLong.Enregistrement(0x0001, Octets().U16LE(50)).DecalageRepertoire(0);
  struct Cas {
    const char* nom;
    TasCiff mauvais;
  };
  const Cas cas[] = {
      {"sous-tas hors du tas", TasCiff().Entree(kCiffSousTas, 10, 0xFFFFFFF0)},
      {"sous-tas depassant le tas", TasCiff().Entree(kCiffSousTas, 0xFFFF, 0)},
      {"sous-tas de 2^31 octets", TasCiff().Entree(kCiffSousTas, 0x80000000, 0)},
      {"sous-tas de 3 octets", TasCiff().Entree(kCiffSousTasBis, 3, 0)},
      {"date de 2^31 octets", TasCiff().Entree(kCiffDatePrise, 0x80000000, 0)},
      {"date hors du tas", TasCiff().Entree(kCiffDatePrise, 12, 0xFFFFFFFF)},
      {"date depassant le tas", TasCiff().Entree(kCiffDatePrise, 0x7FFFFFFF, 0)},
      {"repertoire hors du sous-tas",
       TasCiff().SousTas(kCiffSousTas, TasCiff().Enregistrement(1, Octets{1}).DecalageRepertoire(1000))},
      {"entrees au-dela du sous-tas", TasCiff().SousTas(kCiffSousTas, comptePlusLong)},
      {"date hors de son sous-tas",
       TasCiff().SousTas(kCiffSousTas, dateHorsSousTas).Enregistrement(0x0002, DatePriseCiff(0))},
  };
  for (const Cas& c : cas) {
    // the bad piece is a sub-heap of the root, or the root's own entries follow the model
    TasCiff racine;
    racine.Enregistrement(kCiffMarqueModele, MarqueModeleCiff("Canon", "EOS"));
    racine.SousTas(kCiffSousTas, c.mauvais);
    racine.Enregistrement(kCiffDatePrise, DatePriseCiff(1072362605));
    const Lecture l = Lire(racine);
    // The root directory is sound in all these cases, so the reading still counts as successful
    // although the walk is cut short.
    EXPECT_TRUE(l.trouve) << c.nom;
    EXPECT_EQ(l.enr.cAppareil, "EOS") << c.nom;
    // A valid stamp follows the bad piece in the root; an empty date therefore proves that the
    // whole walk ended, not just that of the sub-heap.
    EXPECT_EQ(l.enr.cDatePDV, "") << c.nom;
  }
}

TEST(LireCRW, SousTasQuiSeContiennent_ParcoursBorne) {
  // n self-references read n + n^2 + n^3 entries down to the fourth level, then the root's
  // time stamp: 9 give 820 entries, 10 give 1111
  struct Cas {
    int boucles;
    bool dateLue;
  };
  // The root's entry for the looping heap adds one: 1 + 9 + 81 + 729 = 820, which leaves room for
  // the stamp within a thousand entries, while 1 + 10 + 100 + 1000 = 1111 does not.
  const Cas cas[] = {{9, true}, {10, false}};
  for (const Cas& c : cas) {
    TasCiff boucle;
    for (int i = 0; i < c.boucles; ++i) boucle.SousTasLuiMeme();
    TasCiff racine;
    racine.SousTas(kCiffSousTas, boucle).Enregistrement(kCiffDatePrise, DatePriseCiff(1072362605));
    const Lecture l = Lire(racine);
    EXPECT_TRUE(l.trouve);
    EXPECT_EQ(l.enr.cDatePDV, c.dateLue ? kDate : "") << c.boucles;
  }

  TasCiff racineEnBoucle;
  // The root refers to itself before its model. The walk goes down to the fourth level, does not
  // follow the reference there, and reads the model next to it.
  racineEnBoucle.SousTasLuiMeme().Enregistrement(kCiffMarqueModele, MarqueModeleCiff("Canon", "EOS"));
  EXPECT_EQ(Lire(racineEnBoucle).enr.cAppareil, "EOS");
}

TEST(LireCRW, MilleEntreesLuesAuPlus) {
  // entries read: the sub-heap's own entry and its content, the root's fillers, the stamp
  struct Cas {
    int entreesSousTas;
    int remplissage;
    bool dateLue;
  };
  // A count of -1 means no sub-heap. With 999 fillers the stamp is the thousandth entry and is
  // read; with 1000 it is one too many. With a sub-heap, 1 + 600 + 398 = 999 puts the stamp at the
  // thousandth place again, so all heaps share one count.
  const Cas cas[] = {{-1, 999, true}, {-1, 1000, false}, {600, 398, true}, {600, 399, false}};
  for (const Cas& c : cas) {
    TasCiff racine;
    if (c.entreesSousTas >= 0) {
      TasCiff sous;
      for (int i = 0; i < c.entreesSousTas; ++i) sous.Entree(kCiffNomFichier, 0, 0);
      racine.SousTas(kCiffSousTas, sous);
    }
    // The fields are out of range but the tag is not examined, so a filler costs one entry of the
    // count and does not stop the walk.
    for (int i = 0; i < c.remplissage; ++i) racine.Entree(kCiffNomFichier, 0xFFFFFFFF, 0xFFFFFFFF);
    racine.Enregistrement(kCiffDatePrise, DatePriseCiff(1072362605));
    const Lecture l = Lire(racine);
    EXPECT_TRUE(l.trouve) << c.remplissage;
    EXPECT_EQ(l.enr.cDatePDV, c.dateLue ? kDate : "") << c.entreesSousTas << " " << c.remplissage;
  }
}

TEST(LireCRW, ModeleQuiNEstPasUnNom_EnregistrementSuivantOuRien) {
  const Octets binaire = Octets().Texte("Canon").U8(0).Ajouter(Octets{0x3F, 0xAA, 0xC0, 0x77, 0x01, 0x00});
  // alone, the record gives nothing
  Lecture l = Lire(TasCiff().Enregistrement(kCiffMarqueModele, binaire));
  EXPECT_TRUE(l.trouve);
  EXPECT_EQ(l.enr.cAppareil, "");
  // a later record that holds a name gives it
  TasCiff appareil;
  appareil.Enregistrement(kCiffMarqueModele, MarqueModeleCiff("Canon", "Canon PowerShot S40"));
  // A refused record does not count as the first model found: the walk keeps looking, here into a
  // sub-heap listed after it.
  l = Lire(TasCiff().Enregistrement(kCiffMarqueModele, binaire).SousTas(kCiffSousTasBis, appareil));
  EXPECT_EQ(l.enr.cAppareil, "Canon PowerShot S40");
  // One unsuitable byte is enough to refuse the whole name, even after readable text as in EOS
  // followed by 0x1B. Bytes above 0x7F are not all refused, since 0xE9 is accepted in an earlier
  // test.
  for (const Octets& modele : {Octets{0xAA}, Octets().Texte("EOS").U8(0x1B), Octets{0x7F}}) {
    EXPECT_EQ(
        Lire(TasCiff().Enregistrement(kCiffMarqueModele, Octets().Texte("Canon").U8(0).Ajouter(modele))).enr.cAppareil,
        "");
  }
}
