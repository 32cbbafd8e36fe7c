/*
 * Feeds ConstruireRapport a list of images, one tick per image, a choice of items and a reader
 * callback, then checks the report it returns. A fake reader serves records prepared in memory and
 * notes which paths were asked for, so the tests touch no image file. The same report is looked at
 * from several sides: the formatted rows with their runs, the raw rows joined with the separator,
 * the positions that tie an image to its rows in both, and the count of reported images. Prepared
 * records must be registered before the report is built, because the callback looks them up at
 * that moment.
 */
#include "report/ConstruireRapport.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LigneBrute.h"

namespace {

constexpr const char* kDossier = "/photos/";

// A reader that hands out prepared records by full path, as the real readers would leave
// them: a file unknown to it has no data but the default orientation.
class FauxLecteur {
public:
  // Registers the record on first use and hands back a reference for the test to fill. Tests hold
  // several of these at once, which works because inserting into a std::map leaves references to
  // its other elements valid. A second call for the same name keeps the record but puts the
  // orientation back to "1".
  TEnrImage& Image(const std::string& nom) {
    TEnrImage& enr = FImages[std::string(kDossier) + nom];
    enr.cOrientation = "1";
    return enr;
  }
  // The callback captures this, so the FauxLecteur must outlive it. The path is noted before the
  // lookup, which makes Lus() show files that have no prepared record too.
  LecteurImage Lecteur() {
    return [this](const std::string& chemin, TEnrImage& enr) {
      FLus.push_back(chemin);
      const auto it = FImages.find(chemin);
      // The whole record is assigned, not merged, so nothing of a previous image can survive if
      // the caller passes the same TEnrImage again.
      enr = it == FImages.end() ? TEnrImage{} : it->second;
      if (it == FImages.end()) enr.cOrientation = "1";
    };
  }
  const std::vector<std::string>& Lus() const { return FLus; }

private:
  // Keyed by folder and name joined, the path the callback is expected to receive.
  std::map<std::string, TEnrImage> FImages;
  // Paths in the order of the calls, one entry per call; it is not cleared between two reports
  // built with the same reader.
  std::vector<std::string> FLus;
};

std::vector<TEnrNCI> Liste(std::initializer_list<const char*> noms) {
  std::vector<TEnrNCI> liste;
  for (const char* nom : noms) liste.push_back(TEnrNCI{kDossier, nom});
  return liste;
}

// The order of the arguments is lost in the bitset, so it cannot influence the order of rows or
// fields. An index outside the set makes std::bitset::set throw; a negative one becomes a huge
// std::size_t and throws as well.
std::bitset<kNbItems> Items(std::initializer_list<int> items) {
  std::bitset<kNbItems> b;
  for (const int i : items) b.set(static_cast<std::size_t>(i));
  return b;
}

// Fields not set here keep the defaults of TChoixRapport. The tests rely on those defaults giving
// a formatted view and a title without the "..." of a recursive reading.
TChoixRapport Choix(std::bitset<kNbItems> items, std::string separateur = "|") {
  TChoixRapport choix;
  choix.items = items;
  choix.separateur = std::move(separateur);
  choix.dossierLu = kDossier;
  return choix;
}

// Keeps only the joined text of the runs; indents, styles and sizes are compared in
// VueFormatee_ChaqueLigneAvecSonStyle alone.
std::vector<std::string> Textes(const TRapport& r) {
  std::vector<std::string> textes;
  for (std::size_t i = 0; i < r.NbLignesFormatees(); ++i) textes.push_back(r.LigneFormatee(i).Texte());
  return textes;
}

// Row 0 is the header with the labels, so the first reported image is row 1.
std::vector<std::string> LignesBrutes(const TRapport& r) {
  std::vector<std::string> lignes;
  for (std::size_t i = 0; i < r.brut.NbLignes(); ++i) lignes.push_back(LigneBrute(r, i));
  return lignes;
}

using Textes_t = std::vector<std::string>;

}  // namespace

// Every row of the finished formatted view, with its runs, sizes, indents and colours.
TEST(ConstruireRapport, VueFormatee_ChaqueLigneAvecSonStyle) {
  FauxLecteur lecteur;
  TEnrImage& a = lecteur.Image("a.jpg");
  a.bEXIF = true;
  a.cFocale = "50";
  a.cDiaphragme = "5,6";
  a.bIPTC = true;
  a.cLegendeTitre = "Port";
  TEnrImage& b = lecteur.Image("b.jpg");
  b.bEXIF = true;
  b.cVitesse = "1/125";

  const std::vector<TEnrNCI> images = Liste({"a.jpg", "b.jpg"});
  const TRapport r = ConstruireRapport(
      images, {true, true}, Choix(Items({kFocale, kVitesse, kDiaphragme, kLegendeTitre})), lecteur.Lecteur());

  // The title is the one row here with a colour of its own; couleurDefaut has to be switched off
  // along with setting it.
  TSegment titre = Segment("\"/photos/\" - 2 images", kStyleGras, 12);
  titre.couleurDefaut = false;
  titre.couleur = TCouleur{0, 0, 255};
  // An empty row follows the title and another separates the two blocks, with different style and
  // indent, while nothing follows the last block. The second image has no IPTC data, so it gets no
  // IPTC heading although an IPTC item is ticked.
  const std::vector<TLigneFormatee> attendu = {
      {0, {titre}},
      {0, {Segment("", kStyleGras, 10)}},
      {0, {Segment("1) a.jpg :", kStyleGras, 10)}},
      {8, {Segment("EXIF :", kStyleGras, 8)}},
      {16, {Segment("Focale :", kStyleSouligne, 8), Segment(" 50 mm", kStyleAucun, 8)}},
      {16, {Segment("Diaphragme :", kStyleSouligne, 8), Segment(" f/5,6 ", kStyleAucun, 8)}},
      {8, {Segment("IPTC :", kStyleGras, 8)}},
      {16, {Segment("Légende, titre :", kStyleSouligne, 8), Segment(" Port ", kStyleAucun, 8)}},
      {16, {Segment("", kStyleAucun, 8)}},
      {0, {Segment("2) b.jpg :", kStyleGras, 10)}},
      {8, {Segment("EXIF :", kStyleGras, 8)}},
      {16, {Segment("Vitesse :", kStyleSouligne, 8), Segment(" 1/125 s", kStyleAucun, 8)}},
  };
  // A wrong count stops the test here, before the loop asks for rows that do not exist.
  ASSERT_EQ(r.NbLignesFormatees(), attendu.size());
  for (std::size_t i = 0; i < attendu.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i) + ": " + attendu[i].Texte());
    EXPECT_EQ(r.LigneFormatee(i), attendu[i]);
    // the size told without making the line is that of its runs
    EXPECT_EQ(r.formatee.TaillePoints(i), attendu[i].segments.front().taillePoints);
  }
  // The first index past the end must throw, not give a size.
  EXPECT_THROW(r.formatee.TaillePoints(attendu.size()), std::out_of_range);
  EXPECT_EQ(r.nbRapportees, 2);
}

TEST(ConstruireRapport, Positions_LignesDesImagesRapportees) {
  FauxLecteur lecteur;
  for (const char* nom : {"a.jpg", "c.jpg", "e.jpg"}) {
    TEnrImage& enr = lecteur.Image(nom);
    enr.bEXIF = true;
    enr.cAppareil = "X";
    enr.cISO = "100";
  }
  // This call still registers the file, with only its default orientation: it is ticked and gets
  // read, yet has no group to show.
  lecteur.Image("d.jpg").bEXIF = false;  // nothing to show: not reported

  const std::vector<TEnrNCI> images = Liste({"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"});
  const TRapport r =
      ConstruireRapport(images, {true, false, true, true, true}, Choix(Items({kAppareil, kISO})), lecteur.Lecteur());

  // a block is the numbered line, the heading and two items; blocks are one line apart
  const std::vector<TEnrPositions> attendu = {{2, 1}, {-1, -1}, {7, 2}, {-1, -1}, {12, 3}};
  // The title is row 0 and the empty row 1, so the first block takes rows 2 to 5, row 6 is empty,
  // and the next blocks start at 7 and 12. The second number is the raw row, which starts at 1
  // after the header. An image that is not reported has -1 in both and uses up no number.
  EXPECT_EQ(r.positions, attendu);
  EXPECT_EQ(r.LigneFormatee(2).Texte(), "1) a.jpg :");
  EXPECT_EQ(r.LigneFormatee(7).Texte(), "2) c.jpg :");
  EXPECT_EQ(r.LigneFormatee(12).Texte(), "3) e.jpg :");
  // Raw fields carry the bare value: no label, prefix or unit.
  EXPECT_EQ(LigneBrute(r, 3), "/photos/|e.jpg|X|100|");
  // the unticked image is never read
  EXPECT_EQ(lecteur.Lus(), (Textes_t{"/photos/a.jpg", "/photos/c.jpg", "/photos/d.jpg", "/photos/e.jpg"}));
}

TEST(ConstruireRapport, SansVueFormatee_MemesPositionsEtVueBrute) {
  FauxLecteur lecteur;
  for (const char* nom : {"a.jpg", "c.jpg"}) {
    TEnrImage& enr = lecteur.Image(nom);
    enr.bEXIF = true;
    enr.bIPTC = true;
    enr.cAppareil = "X";
    // A blank value gives no formatted row, so positions worked out without building the view must
    // leave it out too. The first block is then rows 2 to 6, row 7 is empty and c.jpg starts at 8;
    // counting the ISO would push it to 9.
    enr.cISO = " ";
    enr.cCredits = "moi";
  }
  const std::vector<TEnrNCI> images = Liste({"a.jpg", "b.jpg", "c.jpg"});
  TChoixRapport choix = Choix(Items({kAppareil, kISO, kCredits}));
  const TRapport complet = ConstruireRapport(images, {true, true, true}, choix, lecteur.Lecteur());
  // Only this flag differs between the two reports, so a difference in positions or raw rows can
  // come only from skipping the formatted view.
  choix.vueFormatee = false;
  const TRapport brut = ConstruireRapport(images, {true, true, true}, choix, lecteur.Lecteur());
  EXPECT_TRUE(brut.NbLignesFormatees() == 0);
  EXPECT_EQ(brut.positions, complet.positions);
  EXPECT_EQ(brut.brut, complet.brut);
  EXPECT_EQ(brut.nbRapportees, 2);
}

TEST(ConstruireRapport, AucuneImageRapportee_EnteteSeule) {
  FauxLecteur lecteur;
  // The record has an orientation of "1" and that item is ticked below, but neither group flag is
  // set: the flags decide whether an image is reported, not the values.
  lecteur.Image("a.jpg").bIPTC = false;
  const std::vector<TEnrNCI> images = Liste({"a.jpg", "b.jpg"});
  const TRapport r =
      ConstruireRapport(images, {true, false}, Choix(Items({kAppareil, kOrientation})), lecteur.Lecteur());
  EXPECT_TRUE(r.NbLignesFormatees() == 0);
  // With no image to report, the formatted view loses even its title, while the raw view keeps its
  // header.
  EXPECT_EQ(LignesBrutes(r), (Textes_t{"Chemin|Image|Appareil|Orientation|"}));
  EXPECT_EQ(r.positions, (std::vector<TEnrPositions>{{-1, -1}, {-1, -1}}));
  EXPECT_EQ(r.nbRapportees, 0);

  // An empty list takes the same path: one raw row, the header, and no positions at all.
  const TRapport vide = ConstruireRapport({}, {}, Choix(Items({kAppareil})), lecteur.Lecteur());
  EXPECT_TRUE(vide.NbLignesFormatees() == 0);
  EXPECT_TRUE(vide.positions.empty());
  EXPECT_EQ(vide.brut.NbLignes(), 1u);
}

// An image is reported for a group only when that group has data and a ticked item.
TEST(ConstruireRapport, ImagesRapportees_NumerotationSansTrou) {
  FauxLecteur lecteur;
  TEnrImage& exifSeul = lecteur.Image("exif.jpg");
  exifSeul.bEXIF = true;
  exifSeul.cAppareil = "X";
  TEnrImage& iptc = lecteur.Image("iptc.jpg");
  iptc.bEXIF = true;
  iptc.cAppareil = "Y";
  iptc.bIPTC = true;
  iptc.cMotsCles = "mer";
  TEnrImage& iptc2 = lecteur.Image("iptc2.jpg");
  iptc2.bIPTC = true;
  iptc2.cCredits = "moi";

  const std::vector<TEnrNCI> images = Liste({"exif.jpg", "iptc.jpg", "iptc2.jpg"});
  const TRapport r =
      ConstruireRapport(images, {true, true, true}, Choix(Items({kMotsCles, kCredits})), lecteur.Lecteur());
  // The title counts the two reported images, not the three ticked ones. The first has only EXIF
  // data and no EXIF item is ticked, so iptc.jpg becomes number 1, and its own EXIF data brings no
  // heading.
  EXPECT_EQ(Textes(r), (Textes_t{"\"/photos/\" - 2 images", "", "1) iptc.jpg :", "IPTC :", "Mots-clés : mer ", "",
                                 "2) iptc2.jpg :", "IPTC :", "Crédits : moi "}));
  EXPECT_EQ(r.positions[0], (TEnrPositions{-1, -1}));
  // A ticked item without a value still takes its field, which keeps the columns aligned: "mer||"
  // is a keyword followed by empty credits.
  EXPECT_EQ(LignesBrutes(r),
            (Textes_t{"Chemin|Image|Mots-clés|Crédits|", "/photos/|iptc.jpg|mer||", "/photos/|iptc2.jpg||moi|"}));
}

TEST(ConstruireRapport, Groupes_EnTeteSeulementSiLeGroupeEstMontre) {
  FauxLecteur lecteur;
  TEnrImage& sansExif = lecteur.Image("a.jpg");  // EXIF items ticked, no EXIF data
  sansExif.bIPTC = true;
  sansExif.cCredits = "moi";
  TEnrImage& vide = lecteur.Image("b.jpg");  // EXIF data, but not in the ticked items
  vide.bEXIF = true;
  vide.cAppareil = "X";

  const std::vector<TEnrNCI> images = Liste({"a.jpg", "b.jpg"});
  const TRapport r = ConstruireRapport(images, {true, true}, Choix(Items({kISO, kCredits})), lecteur.Lecteur());
  // The second image shows a bare "EXIF :" heading: the flag and a ticked item of the group are
  // enough, even when the ISO is empty and no row follows.
  EXPECT_EQ(Textes(r), (Textes_t{"\"/photos/\" - 2 images", "", "1) a.jpg :", "IPTC :", "Crédits : moi ", "",
                                 "2) b.jpg :", "EXIF :"}));
}

// The raw line holds every ticked item, whatever the flags say: an image reported for its
// IPTC data shows the "1" that the EXIF reading leaves in Orientation.
TEST(ConstruireRapport, LigneBrute_ChampsDeChaqueItemCoche) {
  struct Cas {
    const char* nom;
    std::string separateur;
    std::string legende;
    std::vector<std::string> attendu;
  };
  // The separator is written after each field without escaping. An empty one runs the fields
  // together, and one found inside a value cannot be told from a real one: "Port; quai;;" is a
  // value, its end and an empty field. Trimming takes blanks and control characters off both ends
  // but leaves the no-break space, C2 A0, in place.
  const Cas cas[] = {
      {"separateur", "|", "Port", {"Chemin|Image|Orientation|Légende, titre|Mots-clés|", "/photos/|a.jpg|1|Port||"}},
      {"separateur vide", "", "Port", {"CheminImageOrientationLégende, titreMots-clés", "/photos/a.jpg1Port"}},
      {"separateur dans la valeur",
       ";",
       "Port; quai",
       {"Chemin;Image;Orientation;Légende, titre;Mots-clés;", "/photos/;a.jpg;1;Port; quai;;"}},
      {"blancs et controles rognes",
       "|",
       " \t\x01 Port\xC2\xA0 \r\n",
       {"Chemin|Image|Orientation|Légende, titre|Mots-clés|",
        "/photos/|a.jpg|1|Port\xC2\xA0|"
        "|"}},
      {"separateur UTF-8",
       "é",
       "Port",
       {"CheminéImageéOrientationéLégende, titreéMots-clésé", "/photos/éa.jpgé1éPortéé"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    FauxLecteur lecteur;
    TEnrImage& enr = lecteur.Image("a.jpg");
    enr.bIPTC = true;
    enr.cLegendeTitre = c.legende;
    const std::vector<TEnrNCI> images = Liste({"a.jpg"});
    const TRapport r = ConstruireRapport(
        images, {true}, Choix(Items({kOrientation, kLegendeTitre, kMotsCles}), c.separateur), lecteur.Lecteur());
    EXPECT_EQ(LignesBrutes(r), c.attendu);
  }
}

TEST(ConstruireRapport, SautDeLigneDansUneValeur_DevientUnBlanc) {
  FauxLecteur lecteur;
  TEnrImage& enr = lecteur.Image("a.jpg");
  enr.bEXIF = true;
  // Each break character counts for one blank, so CR LF gives two, while the three bytes of U+2028
  // give a single one.
  enr.cCommentaire = "un\ndeux\r\ntrois\xE2\x80\xA8quatre";
  const std::vector<TEnrNCI> images = Liste({"a.jpg"});
  const TRapport r = ConstruireRapport(images, {true}, Choix(Items({kCommentaire})), lecteur.Lecteur());
  EXPECT_EQ(r.LigneFormatee(r.NbLignesFormatees() - 1).Texte(), "Commentaire : un deux  trois quatre ");
  EXPECT_EQ(LigneBrute(r, 1), "/photos/|a.jpg|un deux  trois quatre|");
}

// A file or folder name may hold line breaks too: the raw row and the numbered line stay
// one line each, names keep their blanks, and the CSV gets the exact name.
TEST(ConstruireRapport, SautDeLigneDansUnNom_DevientUnBlanc) {
  FauxLecteur lecteur;
  const std::vector<TEnrNCI> images = {TEnrNCI{kDossier, " a\nb\r.jpg"}, TEnrNCI{kDossier, "c.jpg"}};
  // Records are registered under the exact name with its breaks. If the reader were called with
  // the cleaned name, the lookup would fail and the image would not be reported.
  for (const TEnrNCI& image : images) lecteur.Image(image.Nom).bEXIF = true;
  TChoixRapport choix = Choix(Items({kOrientation}));
  // Only the title uses this folder; the raw rows take theirs from the record of the image, which
  // is why they still say "/photos/".
  choix.dossierLu = "/pho\ntos/";
  choix.vueFormatee = true;
  const TRapport r = ConstruireRapport(images, {true, true}, choix, lecteur.Lecteur());
  EXPECT_EQ(LignesBrutes(r), (Textes_t{"Chemin|Image|Orientation|", "/photos/| a b .jpg|1|", "/photos/|c.jpg|1|"}));
  EXPECT_EQ(r.LigneFormatee(0).Texte(), "\"/pho tos/\" - 2 images");
  EXPECT_EQ(r.LigneFormatee(2).Texte(), "1)  a b .jpg :");
  // Rows 2 to 4 are the name, the heading and the orientation, row 5 is empty, so the second image
  // starts at 6.
  EXPECT_EQ(r.positions[1], (TEnrPositions{6, 2}));
  // Arguments are row, then field: field 0 is the folder and field 1 the name. A field that was
  // never altered, as in the next check, gives back its displayed text.
  EXPECT_EQ(r.brut.ChampExact(1, 1), " a\nb\r.jpg");
  EXPECT_EQ(r.brut.ChampExact(2, 1), "c.jpg");
}

TEST(ConstruireRapport, Titre_PlurielEtLectureRecursive) {
  struct Cas {
    int nbImages;
    bool recursif;
    std::string attendu;
  };
  // The plural starts at two images, and a recursive reading adds "..." to the folder inside the
  // quotes.
  const Cas cas[] = {
      {1, false, "\"/photos/\" - 1 image"},
      {2, false, "\"/photos/\" - 2 images"},
      {1, true, "\"/photos/...\" - 1 image"},
      {3, true, "\"/photos/...\" - 3 images"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.attendu);
    FauxLecteur lecteur;
    std::vector<TEnrNCI> images;
    for (int i = 0; i < c.nbImages; ++i) {
      const std::string nom = std::to_string(i) + ".jpg";
      images.push_back(TEnrNCI{kDossier, nom});
      // Without this flag no image would be reported and there would be no title to compare. The
      // ticked item has no value, which does not prevent the report.
      lecteur.Image(nom).bEXIF = true;
    }
    TChoixRapport choix = Choix(Items({kAppareil}));
    choix.lectureRecursive = c.recursif;
    const TRapport r = ConstruireRapport(images, std::vector<bool>(images.size(), true), choix, lecteur.Lecteur());
    EXPECT_EQ(r.LigneFormatee(0).Texte(), c.attendu);
    EXPECT_EQ(r.nbRapportees, c.nbImages);
  }
}

// Prefixes and units; a line without unit ends with the space meant to precede it.
TEST(ConstruireRapport, LigneElement_PrefixeUniteEtEspaceFinal) {
  struct Cas {
    int item;
    std::string valeur;
    std::string attendu;
  };
  // Outer blanks of the value go and inner ones stay: "  Canon EOS  " becomes "Canon EOS". Prefix
  // and unit are independent, so "5,6" gets "f/" in front and only the final space behind.
  const Cas cas[] = {
      {kAppareil, "  Canon EOS  ", "Appareil : Canon EOS "}, {kFocale, "7,80", "Focale : 7,80 mm"},
      {kFocale35, "75", "Focale (35 mm) : 75 mm"},           {kVitesse, "1/125", "Vitesse : 1/125 s"},
      {kDiaphragme, "5,6", "Diaphragme : f/5,6 "},           {kFlash, "Oui", "Flash : Oui "},
      {kLegendeAuteur, "Moi", "Legende, auteur : Moi "},     {kOriginePays, "France", "Origine, pays : France "},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.attendu);
    FauxLecteur lecteur;
    TEnrImage& enr = lecteur.Image("a.jpg");
    // Both flags are set so that the item's group has data whichever of the two it belongs to. The
    // other group has no ticked item and adds no heading, which leaves title, empty row, name,
    // heading and item: five rows.
    enr.bEXIF = true;
    enr.bIPTC = true;
    enr.Item(c.item) = c.valeur;
    const std::vector<TEnrNCI> images = Liste({"a.jpg"});
    const TRapport r = ConstruireRapport(images, {true}, Choix(Items({c.item})), lecteur.Lecteur());
    ASSERT_EQ(r.NbLignesFormatees(), 5u);
    EXPECT_EQ(r.LigneFormatee(4).Texte(), c.attendu);
    // the label and its " :" are underlined, the rest is plain
    EXPECT_EQ(r.LigneFormatee(4).segments.at(0).texte,
              std::string(LibellesMD[static_cast<std::size_t>(c.item)]) + " :");
  }
}

TEST(ConstruireRapport, ValeurVideOuNonCochee_PasDeLigne) {
  FauxLecteur lecteur;
  TEnrImage& enr = lecteur.Image("a.jpg");
  enr.bEXIF = true;
  enr.cAppareil = " \t ";
  enr.cISO = "100";
  enr.cFlash = "Oui";
  const std::vector<TEnrNCI> images = Liste({"a.jpg"});
  const TRapport r = ConstruireRapport(images, {true}, Choix(Items({kAppareil, kISO})), lecteur.Lecteur());
  // The blank camera name and the unticked flash are both absent here, but for different reasons:
  // below, the first keeps an empty raw field and the second has none.
  EXPECT_EQ(Textes(r), (Textes_t{"\"/photos/\" - 1 image", "", "1) a.jpg :", "EXIF :", "ISO : 100 "}));
  EXPECT_EQ(LigneBrute(r, 1), "/photos/|a.jpg||100|");
}

TEST(ConstruireRapport, Progression_ChaqueEntreeDeLaListe) {
  FauxLecteur lecteur;
  const std::vector<TEnrNCI> images = Liste({"a.jpg", "b.jpg", "c.jpg"});
  std::vector<std::size_t> vus;
  // Two ticks for three images: a.jpg is unticked, b.jpg ticked, and c.jpg has no tick. Progress
  // is still told for each entry, with the index from 0 and the full size of the list.
  ConstruireRapport(images, {false, true}, Choix(Items({kAppareil})), lecteur.Lecteur(),
                    [&](std::size_t i, std::size_t n) {
                      EXPECT_EQ(n, 3u);
                      vus.push_back(i);
                    });
  EXPECT_EQ(vus, (std::vector<std::size_t>{0, 1, 2}));
  // a tick missing from the list counts as not ticked
  EXPECT_EQ(lecteur.Lus(), (Textes_t{"/photos/b.jpg"}));
}

// A name or a folder may hold a line break: it becomes a blank in both views, untrimmed, so
// that one image stays one line of each.
TEST(ConstruireRapport, SautDeLigneDansLeCheminOuLeNom_DevientUnBlanc) {
  // Here the break is in the folder of the record itself, while the title still shows the folder
  // given by Choix.
  const std::vector<TEnrNCI> images = {TEnrNCI{"/pho\ntos/", " a\r\nb.jpg"}};
  // Ignores the path and gives the same record to whoever asks, so this test depends on neither
  // the lookup nor its key.
  const LecteurImage lire = [](const std::string&, TEnrImage& enr) {
    enr = TEnrImage{};
    enr.bEXIF = true;
    enr.cAppareil = "X";
  };
  const TRapport r = ConstruireRapport(images, {true}, Choix(Items({kAppareil})), lire);
  EXPECT_EQ(Textes(r), (Textes_t{"\"/photos/\" - 1 image", "", "1)  a  b.jpg :", "EXIF :", "Appareil : X "}));
  EXPECT_EQ(LigneBrute(r, 1), "/pho tos/| a  b.jpg|X|");
}
