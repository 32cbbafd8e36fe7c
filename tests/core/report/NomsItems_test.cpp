/*
 * Checks how typed names are turned into a set of report items. The first test compares the label
 * and alias tables with each other, which the lookup relies on to be unambiguous. The other two
 * pass comma-separated lists to ItemsNommes, which fills a bitset on success and hands back the
 * offending name on failure.
 */
#include "report/NomsItems.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "report/ChoixItems.h"

// No two items share a name once reduced, or a name would choose one of them at random.
TEST(NomsItems, ChaqueNomDesigneUnSeulItem) {
  // The group names go in first, so an item whose label or alias reduces to one of them fails its
  // insertion below.
  std::set<std::string> noms = {std::string(kGroupeEXIF), std::string(kGroupeIPTC)};
  for (int i = 0; i < kNbItems; ++i) {
    const std::string libelle = NomReduit(LibellesMD[static_cast<std::size_t>(i)]);
    const std::string alias = NomReduit(AliasItems[static_cast<std::size_t>(i)]);
    EXPECT_EQ(alias, AliasItems[static_cast<std::size_t>(i)]) << "an alias is written as it is typed";
    EXPECT_TRUE(noms.insert(libelle).second) << libelle;
    // An alias may equal its own label; inserting it again would fail without there being any
    // ambiguity.
    if (alias != libelle) {
      EXPECT_TRUE(noms.insert(alias).second) << alias;
    }
  }
}

TEST(NomsItems, LibellesAliasEtGroupes) {
  struct Cas {
    const char* noms;
    std::uint32_t masque;
  };
  // Bit i stands for item i: "exif" covers bits 0 to 12 and "iptc" bits 13 to 26, so "iptc,camera"
  // is 0x7FFE000 | 1 = 0x7FFE001. An item named twice, as in "origine-etat,Origine état", sets its
  // bit once.
  const Cas cas[] = {
      {"appareil,iso,date-pdv", (1u << kAppareil) | (1u << kISO) | (1u << kDatePDV)},
      {"Date PDV", 1u << kDatePDV},
      {"APPAREIL", 1u << kAppareil},
      // accents, case and punctuation as one types them
      {"légende-titre", 1u << kLegendeTitre},
      {"LÉGENDE TITRE", 1u << kLegendeTitre},
      {"legende_auteur", 1u << kLegendeAuteur},
      {"Catégorie suppl.", 1u << kCategorieSuppl},
      {"focale-35-mm", 1u << kFocale35},
      {"Focale (35 mm)", 1u << kFocale35},
      {"mode d'exposition", 1u << kModeExposition},
      {"origine-etat,Origine état", 1u << kOrigineEtat},
      // the English aliases
      {"camera,focal35,white-balance", (1u << kAppareil) | (1u << kFocale35) | (1u << kBalanceBlancs)},
      {"Supplemental-Categories", 1u << kCategorieSuppl},
      {"created,country", (1u << kOrigineDate) | (1u << kOriginePays)},
      // the groups
      {"exif", 0x1FFFu},
      {"IPTC", 0x7FFE000u},
      {"iptc,camera", 0x7FFE001u},
      {"exif,iptc", 0x7FFFFFFu},
  };
  for (const Cas& c : cas) {
    std::bitset<kNbItems> items;
    std::string inconnu;
    EXPECT_TRUE(ItemsNommes(c.noms, items, inconnu)) << c.noms << ": " << inconnu;
    EXPECT_EQ(MasqueDesItems(items), static_cast<std::int32_t>(c.masque)) << c.noms;
  }
  // every alias and label chooses its own item
  for (int i = 0; i < kNbItems; ++i) {
    for (const std::string_view nom :
         {AliasItems[static_cast<std::size_t>(i)], LibellesMD[static_cast<std::size_t>(i)]}) {
      std::bitset<kNbItems> items;
      std::string inconnu;
      EXPECT_TRUE(ItemsNommes(std::string(NomReduit(nom)), items, inconnu)) << nom;
      // Comparing the whole set also catches a name that chooses an extra item.
      EXPECT_EQ(items, std::bitset<kNbItems>().set(static_cast<std::size_t>(i))) << nom;
    }
  }
}

// The first name that chooses nothing is given back as written.
TEST(NomsItems, NomInconnu) {
  struct Cas {
    const char* noms;
    const char* inconnu;
  };
  // An empty piece, as in "camera,,iso" or after the comma of "iso,", is refused rather than
  // skipped.
  const Cas cas[] = {
      {"appareil,objectif", "objectif"},
      {"Légende", "Légende"},  // a label's first word alone
      {"camera,,iso", ""},
      {"iso,", ""},
      {"", ""},
      {"12", "12"},
      {"--", "--"},
      {"focale35", "focale35"},
  };
  for (const Cas& c : cas) {
    std::bitset<kNbItems> items;
    std::string inconnu;
    // One bad name fails the whole list, even after valid ones; what items then holds is not
    // checked.
    EXPECT_FALSE(ItemsNommes(c.noms, items, inconnu)) << c.noms;
    EXPECT_EQ(inconnu, c.inconnu) << c.noms;
  }
}
