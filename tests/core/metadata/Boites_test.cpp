/*
 * Walks hand-built ISO-BMFF, RIFF and PNG sequences with ParcoursBoites and checks both the boxes
 * it returns and the bytes it touches. Each sequence sits between two runs of guard bytes, and the
 * range given to the walker shrinks one byte at a time until it is empty. SourceEspion notes the
 * lowest and highest positions served, so a stray read into the guards shows even when the boxes
 * look right.
 */
#include "metadata/Boites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Octets.h"

namespace {

// A source that holds nothing in memory, so that every read goes through LireA, and keeps
// the range of the bytes read.
class SourceEspion final : public SourceOctets {
public:
  explicit SourceEspion(const Octets& octets) : FOctets(octets.vecteur()) {}
  bool LireA(std::uint64_t position, std::size_t n, std::uint8_t* dest) override {
    // Subtracting avoids position + n, which could wrap for a huge position and pass as valid; the
    // first test keeps the subtraction from going below zero. A refused read leaves the noted
    // range unchanged.
    if (position > FOctets.size() || n > FOctets.size() - position) return false;
    premier = std::min(premier, position);
    fin = std::max(fin, position + n);
    std::copy_n(FOctets.begin() + static_cast<std::ptrdiff_t>(position), n, dest);
    return true;
  }
  std::uint64_t Taille() const override { return FOctets.size(); }

  std::uint64_t premier = UINT64_MAX;
  std::uint64_t fin = 0;

private:
  std::vector<std::uint8_t> FOctets;
};

struct Cas {
  const char* nom;
  FormeBoites forme;
  Octets boites;
  std::vector<std::uint32_t> types;
};

Octets BoiteISO(std::string_view type, const Octets& contenu) {
  return Octets().U32BE(static_cast<std::uint32_t>(8 + contenu.size())).Texte(type).Ajouter(contenu);
}

}  // namespace

// Each walker over a box cut short at every length: the boxes found lie inside it, nothing
// is read outside it, and whole it gives every box.
TEST(ParcoursBoites, ChaqueTroncature_RienNEstLuHorsDeLaBoite) {
  const Octets garde = Octets().Texte("GARDEGARDE");
  // In ISO-BMFF, size 1 moves the real size to 64 bits after the type, here 16 header bytes plus 3
  // of content, and size 0 runs to the end. The 3-byte RIFF chunk is followed by a pad byte that
  // its size leaves out.
  const Cas cas[] = {
      {"ISO-BMFF",
       FormeBoites::kISOBMFF,
       Octets()
           .Ajouter(BoiteISO("ftyp", Octets().Texte("heic")))
           .U32BE(1)
           .Texte("big ")
           .U32BE(0)
           .U32BE(16 + 3)
           .Texte("abc")
           .Ajouter(BoiteISO("free", Octets()))
           .U32BE(0)
           .Texte("mdat")
           .Texte("jusqu'a la fin"),
       {TypeBoite("ftyp"), TypeBoite("big "), TypeBoite("free"), TypeBoite("mdat")}},
      {"RIFF",
       FormeBoites::kRIFF,
       Octets().Texte("EXIF").U32LE(3).Texte("abc").U8(0).Texte("XMP ").U32LE(4).Texte("<x/>").Texte("VP8 ").U32LE(0),
       {TypeBoite("EXIF"), TypeBoite("XMP "), TypeBoite("VP8 ")}},
      {"PNG",
       FormeBoites::kPNG,
       Octets().U32BE(3).Texte("eXIf").Texte("abc").U32BE(0xC0C0C0C0).U32BE(0).Texte("IEND").U32BE(0xAE426082),
       {TypeBoite("eXIf"), TypeBoite("IEND")}},
  };
  for (const Cas& c : cas) {
    const Octets fichier = Octets().Ajouter(garde).Ajouter(c.boites).Ajouter(garde);
    for (std::uint64_t coupe = 0; coupe <= c.boites.size(); ++coupe) {
      SCOPED_TRACE(::testing::Message() << c.nom << ", " << coupe << " octets de moins");
      SourceEspion source(fichier);
      const std::uint64_t debut = garde.size();
      const std::uint64_t fin = debut + c.boites.size() - coupe;
      unsigned budget = ParcoursBoites::kBoitesMax;
      ParcoursBoites parcours(Curseur(source).Sous(debut, fin - debut), c.forme, budget);
      std::vector<std::uint32_t> types;
      Boite b;
      while (parcours.Suivante(b)) {
        types.push_back(b.type);
        EXPECT_GE(b.contenu, debut);
        EXPECT_LE(b.taille, fin - b.contenu);
        Curseur contenu = parcours.Contenu(b);
        // Reading exactly the box's size must succeed and one byte more must fail, which shows
        // that the content cursor stops at the box and not at the end of the file.
        contenu.Octets(b.taille);
        EXPECT_TRUE(contenu.Ok());
        contenu.U8();
        EXPECT_EQ(contenu.Raison(), RaisonEchec::kHorsBoite);
      }
      // With no byte read, premier is still UINT64_MAX and there is no range to compare.
      if (source.fin != 0) {
        EXPECT_GE(source.premier, debut);
        EXPECT_LE(source.fin, fin);
      }
      if (coupe == 0) {
        EXPECT_EQ(types, c.types);
      }
    }
  }
}
