#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Octets.h"
#include "metadata/Conteneurs.h"

// The offset before the TIFF header, in a range of the file and in bytes rebuilt in memory
// alike: followed to the block's very end, refused one byte past it.
TEST(TIFFDeExif, DecalageJusquAuBoutDuBloc) {
  struct Cas {
    const char* nom;
    Octets bloc;
    std::optional<std::string> tiff;
  };
  const Cas cas[] = {
      {"sans decalage", Octets().U32BE(0).Texte("MM*"), "MM*"},
      {"prefixe Exif ote", Octets().U32BE(2).Texte("--").Texte(std::string_view("Exif\0\0II", 8)), "II"},
      {"jusqu'au bout", Octets().U32BE(3).Texte("abc"), ""},
      {"un octet de trop", Octets().U32BE(4).Texte("abc"), std::nullopt},
      {"decalage immense", Octets().U32BE(0xFFFFFFFF).Texte("abc"), std::nullopt},
      {"champ coupe", Octets{0, 0, 0}, std::nullopt},
  };
  for (const Cas& c : cas) {
    // the block lies between other bytes that it must never reach
    const Octets fichier = Octets().Texte("avant").Ajouter(c.bloc).Texte("apres");
    SourceMemoire source(fichier.vecteur());
    const std::string octets(c.bloc.vecteur().begin(), c.bloc.vecteur().end());
    for (const BlocMetadonnees& bloc : {BlocMetadonnees{5, c.bloc.size(), {}}, BlocMetadonnees{0, 0, octets}}) {
      const std::optional<BlocMetadonnees> tiff = TIFFDeExif(source, bloc);
      ASSERT_EQ(tiff.has_value(), c.tiff.has_value()) << c.nom;
      if (!tiff) continue;
      EXPECT_EQ(*OctetsDuBloc(source, *tiff, 100), *c.tiff)
          << c.nom << (bloc.octets ? " en memoire" : " dans le fichier");
    }
  }
}
