#include "metadata/LireQuickTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Films.h"
#include "metadata/LireImage.h"

namespace {

using namespace film;

constexpr TOptionsLecture kRecents{true};

TEnrImage Lire(const std::string& nom, const Octets& octets, TOptionsLecture options = kRecents) {
  SourceMemoire source({octets.data(), octets.size()});
  TEnrImage enr;
  LireImage(nom, source, enr, ReglagesFrancais(), options);
  return enr;
}

// 2005-08-11 14:03:54, and 2150-03-04 05:06:07, past 32 bits, in seconds since 1904.
constexpr std::uint64_t kSecondes2005 = 3206613834;
constexpr std::uint64_t kSecondes2150 = 7768501567;

Octets ClesApple(bool boiteISO = false) {
  return MetaCles(
      {{"com.apple.quicktime.make", DataTexte("Apple")},
       {"com.apple.quicktime.model", DataTexte("iPhone 12 Pro")},
       {"com.apple.quicktime.creationdate", DataTexte("2021-05-01T12:34:56+0200")},
       {"com.apple.quicktime.camera.focal_length.35mm_equivalent", Data(kTypeEntierSigne, Octets().U16BE(26))}},
      boiteISO);
}

// A file of which the given pieces are known, each at its place, and whose other bytes,
// however many the size claims, fail to be read: every read is noted.
class SourceEparse final : public SourceOctets {
public:
  SourceEparse(std::uint64_t taille, std::vector<std::pair<std::uint64_t, Octets>> pieces)
      : FTaille(taille), FPieces(std::move(pieces)) {}
  bool LireA(std::uint64_t position, std::size_t n, std::uint8_t* dest) override {
    FLectures.emplace_back(position, n);
    for (const auto& [debut, octets] : FPieces) {
      if (position >= debut && position + n <= debut + octets.size()) {
        std::copy_n(octets.data() + (position - debut), n, dest);
        return true;
      }
    }
    return false;
  }
  std::uint64_t Taille() const override { return FTaille; }
  int LecturesEntre(std::uint64_t debut, std::uint64_t fin) const {
    int n = 0;
    for (const auto& [position, taille] : FLectures) n += position < fin && position + taille > debut ? 1 : 0;
    return n;
  }

private:
  std::uint64_t FTaille;
  std::vector<std::pair<std::uint64_t, Octets>> FPieces;
  std::vector<std::pair<std::uint64_t, std::size_t>> FLectures;
};

}  // namespace

// The keys of the meta box win over udta and mvhd, in a QuickTime meta box as in an ISO one,
// whatever keys come before those read; the items are written as the EXIF tags' are.
TEST(LireQuickTime, ClesDeLaBoiteMeta) {
  const Octets autres = Moov({Mvhd(0, kSecondes2005), Boite("udta", TexteUdta("\xA9mod", "Autre"))});
  struct Cas {
    const char* cas;
    const char* nom;
    Octets octets;
  };
  const Cas cas[] = {
      {"QuickTime", "IMG_0001.MOV", Film({Moov({Mvhd(0, kSecondes2005), ClesApple()})})},
      {"MP4, meta ISO", "clip.mp4", Film({Moov({ClesApple(true), Mvhd(0, kSecondes2005)})}, "mp42")},
      {"udta avant", "a.m4v",
       Film({Moov({Boite("udta", TexteUdta("\xA9mod", "Autre")), Mvhd(1, kSecondes2005), ClesApple()})})},
  };
  for (const Cas& c : cas) {
    const TEnrImage enr = Lire(c.nom, c.octets);
    EXPECT_EQ(enr.cAppareil, "iPhone 12 Pro") << c.cas;
    EXPECT_EQ(enr.cDatePDV, "01/05/2021 12:34:56") << c.cas;
    EXPECT_EQ(enr.cFocale35, "26") << c.cas;
    EXPECT_EQ(enr.cOrientation, "1") << c.cas;
    EXPECT_TRUE(enr.bEXIF) << c.cas;
  }
  // ilst before keys, and a blank model: the model of udta stands
  const Octets ilstAvant =
      Film({Moov({Boite("meta", Suite({Boite("ilst", Octets().U32BE(8 + 8 + 8 + 3).U32BE(1).Ajouter(DataTexte("   "))),
                                       Boite("keys", Octets().U32BE(0).U32BE(1).U32BE(8 + 25).Texte("mdta").Texte(
                                                         "com.apple.quicktime.model"))})),
                  Boite("udta", TexteUdta("\xA9mod", "Autre"))})});
  EXPECT_EQ(Lire("a.mov", ilstAvant).cAppareil, "Autre");
  // a date that does not read leaves mvhd's
  const Octets dateIllisible =
      Film({Moov({Mvhd(0, kSecondes2005), MetaCles({{"com.apple.quicktime.creationdate", DataTexte("hier")}})})});
  EXPECT_EQ(Lire("a.mov", dateIllisible).cDatePDV, "11/08/2005 14:03:54");
  // without the recent formats a movie is not read
  const TEnrImage sans = Lire("a.mov", Film({Moov({ClesApple()})}), {});
  EXPECT_EQ(sans.cAppareil, "");
  EXPECT_FALSE(sans.bEXIF);
}

// Without keys: the model of udta, in QuickTime's text form or as a data box; the date of
// mvhd, in 32 or 64 bits, none for 0 or past the year 9999.
TEST(LireQuickTime, UdtaEtMvhd) {
  EXPECT_EQ(Lire("a.mov", Film({Moov({Boite("udta", TexteUdta("\xA9mod", "Canon PowerShot SX30"))})})).cAppareil,
            "Canon PowerShot SX30");
  EXPECT_EQ(Lire("a.3gp", Film({Moov({Boite("udta", Boite("\xA9mod", DataTexte("SM-G991B")))})}, "3gp5")).cAppareil,
            "SM-G991B");
  struct Cas {
    std::uint8_t version;
    std::uint64_t secondes;
    const char* date;
  };
  const Cas cas[] = {
      {0, kSecondes2005, "11/08/2005 14:03:54"},
      {1, kSecondes2005, "11/08/2005 14:03:54"},
      {1, kSecondes2150, "04/03/2150 05:06:07"},
      {0, 0, ""},
      {1, 0, ""},
      {1, 255485145599, "31/12/9999 23:59:59"},
      {1, 255485145600, ""},
      {1, UINT64_MAX, ""},
  };
  for (const Cas& c : cas) {
    const TEnrImage enr = Lire("a.mov", Film({Moov({Mvhd(c.version, c.secondes)})}));
    EXPECT_EQ(enr.cDatePDV, c.date) << int{c.version} << " " << c.secondes;
    EXPECT_EQ(enr.bEXIF, *c.date != '\0') << c.secondes;
  }
}

// A Pentax movie's settings block: the EXIF items of its fields.
TEST(LireQuickTime, ReglagesPentax) {
  const Octets udta =
      Boite("udta", Suite({TexteUdta(std::string("\xA9") + "fmt", "Digital Camera"), BlocPentax(384, 40, 0, 189, 50)}));
  const TEnrImage enr = Lire("a.mov", Film({Moov({Mvhd(0, kSecondes2005), udta})}));
  EXPECT_EQ(enr.cAppareil, "");
  EXPECT_EQ(enr.cVitesse, "1/38");
  EXPECT_EQ(enr.cDiaphragme, "4");
  EXPECT_EQ(enr.cFocale, "18,90");
  EXPECT_EQ(enr.cISO, "50");
  EXPECT_EQ(enr.cBalanceBlancs, "Automatique");
  EXPECT_EQ(enr.cDatePDV, "11/08/2005 14:03:54");
  EXPECT_EQ(Lire("a.mov", Film({Moov({Boite("udta", BlocPentax(0, 0, 2, 0, 0))})})).cBalanceBlancs, "Manuelle Ombre");
  // zeros say nothing, and another maker's block is not read as Pentax's
  const TEnrImage vide = Lire("a.mov", Film({Moov({Boite("udta", BlocPentax(0, 0, 9, 0, 0))})}));
  EXPECT_FALSE(vide.bEXIF);
  Octets autre = BlocPentax(384, 40, 0, 189, 50);
  autre[8] = 'X';
  EXPECT_FALSE(Lire("a.mov", Film({Moov({Boite("udta", autre)})})).bEXIF);
}

// Whatever the sizes and counts claim, the walk stays in its boxes, and the movie data are
// never read: a moov before a huge mdat, or after one within the file, gives its items.
TEST(LireQuickTime, TaillesEtNombresHostiles) {
  const Octets moov = Moov({Mvhd(0, kSecondes2005), ClesApple()});
  Octets nombreur = Octets().U32BE(0).U32BE(0xFFFFFFFF);
  for (int i = 0; i < 3; ++i) nombreur.U32BE(8).Texte("mdta");
  struct Cas {
    const char* cas;
    Octets octets;
  };
  const Cas cas[] = {
      {"clés en nombre sans fin", Film({Moov({Boite("meta", Boite("keys", nombreur))})})},
      {"clé plus petite que sa tête",
       Film({Moov({Boite("meta", Boite("keys", Octets().U32BE(0).U32BE(2).U32BE(4).Texte("mdta")))})})},
      {"clé plus grande que keys",
       Film({Moov({Boite("meta", Boite("keys", Octets().U32BE(0).U32BE(1).U32BE(0xFFFFFFF0).Texte("mdta")))})})},
      {"data plus grande que son item",
       Film({Moov({Boite(
           "meta",
           Suite({Boite("keys", Octets().U32BE(0).U32BE(1).U32BE(33).Texte("mdta").Texte("com.apple.quicktime.model")),
                  Boite("ilst", Octets().U32BE(24).U32BE(1).U32BE(0xFFFFFF00).Texte("data").U32BE(1).U32BE(0))}))})})},
      {"texte udta plus long que sa boîte",
       Film({Moov({Boite("udta", Boite("\xA9mod", Octets().U16BE(0xFFFF).U16BE(0).Texte("abc")))})})},
      {"moov plus grand que le fichier", Suite({Octets().U32BE(0xFFFFFFF0).Texte("moov"), moov})},
      {"moov de taille 64 bits énorme",
       Suite({Octets().U32BE(1).Texte("moov").U32BE(0xFFFFFFFF).U32BE(0xFFFFFFFF), moov})},
      {"moov après un mdat qui déborde", Film({Octets().U32BE(0xFFFFFFF0).Texte("mdat").Zeros(64), moov})},
  };
  for (const Cas& c : cas) {
    const TEnrImage enr = Lire("a.mov", c.octets);
    EXPECT_FALSE(enr.bEXIF) << c.cas;
    // and every start of the file reads without harm
    for (std::size_t n = 0; n < c.octets.size(); n += 7) {
      SourceMemoire source({c.octets.data(), n});
      TEnrImage tronque;
      LireImage("a.mov", source, tronque, ReglagesFrancais(), kRecents);
    }
  }

  // moov first, then an mdat of 4 GB of which the file holds only the head
  const Octets avant = Film({moov, Octets().U32BE(0xFFFFFFF0).Texte("mdat").Zeros(64)});
  EXPECT_EQ(Lire("a.mov", avant).cAppareil, "iPhone 12 Pro");

  // an mdat of 6 GB in 64 bits, then moov: only the mdat's head is read
  const std::uint64_t tailleMdat = 6ull << 30;
  const Octets tete = Film({Octets()
                                .U32BE(1)
                                .Texte("mdat")
                                .U32BE(static_cast<std::uint32_t>(tailleMdat >> 32))
                                .U32BE(static_cast<std::uint32_t>(tailleMdat))});
  const std::uint64_t debutMdat = tete.size() - 16;
  const std::uint64_t debutMoov = debutMdat + tailleMdat;
  SourceEparse source(debutMoov + moov.size(), {{0, tete}, {debutMoov, moov}});
  TEnrImage enr;
  LireImage("a.mov", source, enr, ReglagesFrancais(), kRecents);
  EXPECT_EQ(enr.cAppareil, "iPhone 12 Pro");
  EXPECT_EQ(enr.cDatePDV, "01/05/2021 12:34:56");
  EXPECT_EQ(source.LecturesEntre(debutMdat + 16, debutMoov), 0);
}
