#include "metadata/Curseur.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace {

constexpr std::uint64_t kMax = UINT64_MAX;

// A source as large as positions go, whose byte at p is p's low byte; nothing in memory, so
// that every read goes through LireA.
class SourceImmense final : public SourceOctets {
public:
  bool LireA(std::uint64_t position, std::size_t n, std::uint8_t* dest) override {
    if (n > kMax - position) return false;
    for (std::size_t i = 0; i < n; ++i) dest[i] = static_cast<std::uint8_t>(position + i);
    return true;
  }
  std::uint64_t Taille() const override { return kMax; }
};

enum class Genre { kU8, kU16BE, kU16LE, kU32BE, kU32LE, kU64BE, kOctets3, kSauter3, kAller };

std::uint64_t Taille(Genre g) {
  switch (g) {
    case Genre::kU8: return 1;
    case Genre::kU16BE:
    case Genre::kU16LE: return 2;
    case Genre::kU32BE:
    case Genre::kU32LE: return 4;
    case Genre::kU64BE: return 8;
    case Genre::kOctets3:
    case Genre::kSauter3: return 3;
    case Genre::kAller: return 0;
  }
  return 0;
}

// The value read, or for a move the position reached; the cursor stands at position p.
std::uint64_t Lire(Curseur& c, Genre g, std::uint64_t p) {
  switch (g) {
    case Genre::kU8: return c.U8();
    case Genre::kU16BE: return c.U16BE();
    case Genre::kU16LE: return c.U16LE();
    case Genre::kU32BE: return c.U32BE();
    case Genre::kU32LE: return c.U32LE();
    case Genre::kU64BE: return c.U64BE();
    case Genre::kOctets3: {
      const std::string o = c.Octets(3);
      return o.size() == 3 ? DecoderU32BE((std::string(1, '\0') + o).data()) : 0;
    }
    case Genre::kSauter3: c.Sauter(3); return c.Position();
    case Genre::kAller: c.Aller(p); return c.Position();
  }
  return 0;
}

enum class Ou { kDedans, kALaFin, kUnDeTrop };

struct Cas {
  Genre genre;
  Ou ou;
  std::uint64_t valeur;  // when the read succeeds
};

// Reads one field of a box from debut to fin at the place the case says, and checks the
// value, or the failure: its reason, its place, a position left as it was, later reads
// failing too.
void Verifier(Curseur racine, std::uint64_t debut, std::uint64_t fin, const Cas& c, const char* nom) {
  Curseur boite = racine.Sous(debut, fin - debut);
  ASSERT_TRUE(boite.Ok()) << nom;
  const std::uint64_t n = Taille(c.genre);
  const std::uint64_t p = c.ou == Ou::kDedans ? debut : c.ou == Ou::kALaFin ? fin - n : fin - n + 1;
  // a move is made from the box's start to p; a read is made at p
  if (c.genre != Genre::kAller) boite.Aller(p);
  ASSERT_TRUE(boite.Ok()) << nom;
  const std::uint64_t avant = boite.Position();
  const std::uint64_t valeur = Lire(boite, c.genre, p);
  const ::testing::Message message = ::testing::Message() << nom << " genre " << static_cast<int>(c.genre) << " cas "
                                                          << static_cast<int>(c.ou);
  if (c.ou == Ou::kUnDeTrop) {
    EXPECT_TRUE(boite.Echec()) << message;
    EXPECT_EQ(valeur, c.genre == Genre::kSauter3 || c.genre == Genre::kAller ? avant : 0u) << message;
    EXPECT_EQ(boite.Position(), avant) << message;
    EXPECT_EQ(boite.Raison(), RaisonEchec::kHorsBoite) << message;
    EXPECT_EQ(boite.PositionEchec(), avant) << message;
    boite.Aller(debut);
    EXPECT_EQ(boite.U8(), 0u) << message;
    EXPECT_EQ(boite.Position(), avant) << message;
  } else {
    EXPECT_TRUE(boite.Ok()) << message;
    EXPECT_EQ(valeur, c.valeur) << message;
    EXPECT_EQ(boite.Position(), p + (c.genre == Genre::kAller ? 0 : n)) << message;
    EXPECT_EQ(boite.Raison(), RaisonEchec::kAucune) << message;
  }
}

}  // namespace

// Every kind of read, inside a box, ending at its end and one byte past it, in memory (the
// inlined path) and in a box that ends at the last position there is.
TEST(Curseur, LecturesAuxBornesDeLaBoite) {
  std::vector<std::uint8_t> octets(64);
  std::iota(octets.begin(), octets.end(), std::uint8_t{0});
  SourceMemoire memoire(octets);
  const Cas enMemoire[] = {
      {Genre::kU8, Ou::kDedans, 0x10},
      {Genre::kU8, Ou::kALaFin, 0x1F},
      {Genre::kU16BE, Ou::kDedans, 0x1011},
      {Genre::kU16BE, Ou::kALaFin, 0x1E1F},
      {Genre::kU16LE, Ou::kDedans, 0x1110},
      {Genre::kU16LE, Ou::kALaFin, 0x1F1E},
      {Genre::kU32BE, Ou::kDedans, 0x10111213},
      {Genre::kU32BE, Ou::kALaFin, 0x1C1D1E1F},
      {Genre::kU32LE, Ou::kDedans, 0x13121110},
      {Genre::kU32LE, Ou::kALaFin, 0x1F1E1D1C},
      {Genre::kU64BE, Ou::kDedans, 0x1011121314151617},
      {Genre::kU64BE, Ou::kALaFin, 0x18191A1B1C1D1E1F},
      {Genre::kOctets3, Ou::kDedans, 0x101112},
      {Genre::kOctets3, Ou::kALaFin, 0x1D1E1F},
      {Genre::kSauter3, Ou::kDedans, 0x13},
      {Genre::kSauter3, Ou::kALaFin, 0x20},
      {Genre::kAller, Ou::kDedans, 0x10},
      {Genre::kAller, Ou::kALaFin, 0x20},
  };
  for (const Cas& c : enMemoire) {
    Verifier(Curseur(memoire), 0x10, 0x20, c, "en memoire");
    Verifier(Curseur(memoire), 0x10, 0x20, Cas{c.genre, Ou::kUnDeTrop, 0}, "en memoire");
  }

  SourceImmense immense;
  const Cas auBout[] = {
      {Genre::kU8, Ou::kALaFin, 0xFE},          {Genre::kU16BE, Ou::kALaFin, 0xFDFE},
      {Genre::kU16LE, Ou::kALaFin, 0xFEFD},     {Genre::kU32BE, Ou::kALaFin, 0xFBFCFDFE},
      {Genre::kU32LE, Ou::kALaFin, 0xFEFDFCFB}, {Genre::kU64BE, Ou::kALaFin, 0xF7F8F9FAFBFCFDFE},
      {Genre::kOctets3, Ou::kALaFin, 0xFCFDFE}, {Genre::kSauter3, Ou::kALaFin, kMax},
      {Genre::kAller, Ou::kALaFin, kMax},
  };
  for (const Cas& c : auBout) {
    Verifier(Curseur(immense), kMax - 16, kMax, c, "pres de UINT64_MAX");
    Verifier(Curseur(immense), kMax - 16, kMax, Cas{c.genre, Ou::kUnDeTrop, 0}, "pres de UINT64_MAX");
  }
}

TEST(Curseur, MouvementsQuiDebordent_EchouentSansBouger) {
  const std::vector<std::uint8_t> octets(8);
  SourceMemoire source(octets);
  struct Cas {
    const char* nom;
    void (*faire)(Curseur&);
    RaisonEchec raison;
  };
  const Cas cas[] = {
      {"sauter jusqu'a UINT64_MAX", [](Curseur& c) { c.Sauter(kMax); }, RaisonEchec::kHorsBoite},
      {"aller a UINT64_MAX", [](Curseur& c) { c.Aller(kMax); }, RaisonEchec::kHorsSource},
      {"octets au-dela de la source", [](Curseur& c) { c.Octets(6); }, RaisonEchec::kHorsSource},
      {"octets en nombre immense", [](Curseur& c) { c.Octets(kMax); }, RaisonEchec::kHorsBoite},
      {"lire au-dela de la source", [](Curseur& c) { c.U64BE(); }, RaisonEchec::kHorsSource},
  };
  for (const Cas& c : cas) {
    Curseur curseur(source, 3);
    c.faire(curseur);
    EXPECT_TRUE(curseur.Echec()) << c.nom;
    EXPECT_EQ(curseur.Position(), 3u) << c.nom;
    EXPECT_EQ(curseur.Raison(), c.raison) << c.nom;
    EXPECT_EQ(curseur.PositionEchec(), 3u) << c.nom;
  }
}

TEST(Curseur, SousBoite_BorneeParSonParent) {
  std::vector<std::uint8_t> octets(32);
  std::iota(octets.begin(), octets.end(), std::uint8_t{0});
  SourceMemoire source(octets);
  const Curseur racine(source);
  const Curseur parent = racine.Sous(8, 8);
  ASSERT_TRUE(parent.Ok());

  // a child reaching out of its parent, on either side, is failed from the start
  for (const auto& [debut, taille] : {std::pair<std::uint64_t, std::uint64_t>{4, 8}, {12, 8}, {17, 0}, {kMax, 1}}) {
    const Curseur enfant = parent.Sous(debut, taille);
    EXPECT_TRUE(enfant.Echec()) << debut << "+" << taille;
    EXPECT_EQ(enfant.Raison(), RaisonEchec::kHorsBoite);
  }
  Curseur enfant = parent.Sous(12, 4);
  ASSERT_TRUE(enfant.Ok());
  EXPECT_EQ(enfant.Position(), 12u);
  EXPECT_EQ(enfant.Restant(), 4u);
  enfant.Aller(8);
  EXPECT_TRUE(enfant.Echec());
  EXPECT_EQ(enfant.Raison(), RaisonEchec::kHorsBoite);

  // a child of a failed cursor is failed, with the parent's reason
  Curseur echoue = racine.Sous(0, 4);
  echoue.U64BE();
  const Curseur dEchoue = echoue.Sous(0, 2);
  EXPECT_TRUE(dEchoue.Echec());
  EXPECT_EQ(dEchoue.Raison(), RaisonEchec::kHorsBoite);

  // a box claimed past the source's end: what the source holds is read, and no more
  Curseur long_ = racine.Sous(28, 100);
  ASSERT_TRUE(long_.Ok());
  EXPECT_EQ(long_.Restant(), 4u);
  EXPECT_EQ(long_.U32BE(), 0x1C1D1E1Fu);
  long_.U8();
  EXPECT_EQ(long_.Raison(), RaisonEchec::kHorsSource);
  EXPECT_EQ(long_.PositionEchec(), 32u);
}
