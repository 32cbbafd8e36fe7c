// The lists of formats and items that the README and the manual pages give agree with the
// catalogues. A list is found between markers: <!-- NAME --> and <!-- /NAME --> in Markdown,
// lines .\" NAME and .\" /NAME in the pages' source. The names are "formats" (any formats),
// "recent-formats" (only those that the recent formats add) and "items".
//
// A format list is read as its words written in capitals and figures (".TIFF" and "TIFF"
// alike); every other word is passed over. An item list is read as cells, split by "|" or by
// runs of two blanks or more: a cell of figures is an item's bit, the next cell its label, and
// a cell after that, when it holds no blank and no figure only, its alias.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "metadata/EnrImage.h"
#include "metadata/Extensions.h"

namespace {

std::string Lire(const std::filesystem::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::ostringstream texte;
  texte << f.rdbuf();
  return texte.str();
}

bool EstManuel(const std::string& document) { return document.ends_with(".1"); }

// The texts between the markers of name nom, the roff escapes of a hyphen undone.
std::vector<std::string> Listes(const std::string& document, const std::string& texte, const std::string& nom) {
  const std::string debut = EstManuel(document) ? "\n.\\\" " + nom + "\n" : "<!-- " + nom + " -->";
  const std::string fin = EstManuel(document) ? "\n.\\\" /" + nom + "\n" : "<!-- /" + nom + " -->";
  std::vector<std::string> listes;
  for (std::size_t d = texte.find(debut); d != std::string::npos; d = texte.find(debut, d + 1)) {
    const std::size_t f = texte.find(fin, d + debut.size());
    if (f == std::string::npos) {
      ADD_FAILURE() << document << ": a list " << nom << " is not closed";
      break;
    }
    std::string liste = texte.substr(d + debut.size(), f - d - debut.size());
    for (std::size_t p = liste.find("\\-"); p != std::string::npos; p = liste.find("\\-", p)) liste.erase(p, 1);
    listes.push_back(liste);
  }
  return listes;
}

bool EstMajusculeOuChiffre(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool EstLettreOuChiffre(char c) { return EstMajusculeOuChiffre(c) || (c >= 'a' && c <= 'z'); }

// The words of a list written in capitals and figures, with a capital at least.
std::vector<std::string> NomsDeFormats(const std::string& liste) {
  std::vector<std::string> noms;
  for (std::size_t i = 0; i < liste.size();) {
    std::size_t j = i;
    while (j < liste.size() && EstLettreOuChiffre(liste[j])) ++j;
    const std::string mot = liste.substr(i, j - i);
    const bool capitales = std::all_of(mot.begin(), mot.end(), EstMajusculeOuChiffre);
    if (mot.size() >= 2 && capitales && std::any_of(mot.begin(), mot.end(), [](char c) { return c >= 'A'; }))
      noms.push_back(mot);
    i = j == i ? i + 1 : j;
  }
  return noms;
}

std::string Rogne(std::string cellule) {
  for (const char c : {'`', '*'}) std::erase(cellule, c);
  const std::size_t d = cellule.find_first_not_of(' ');
  if (d == std::string::npos) return {};
  return cellule.substr(d, cellule.find_last_not_of(' ') - d + 1);
}

std::vector<std::string> Cellules(const std::string& ligne) {
  std::vector<std::string> cellules;
  if (ligne.find('|') != std::string::npos) {
    std::istringstream flux(ligne);
    for (std::string cellule; std::getline(flux, cellule, '|');) cellules.push_back(Rogne(cellule));
    return cellules;
  }
  for (std::size_t i = 0; i < ligne.size();) {
    const std::size_t blancs = ligne.find("  ", i);
    cellules.push_back(Rogne(ligne.substr(i, blancs == std::string::npos ? std::string::npos : blancs - i)));
    if (blancs == std::string::npos) break;
    i = ligne.find_first_not_of(' ', blancs);
  }
  return cellules;
}

bool EstNombre(const std::string& cellule) {
  return !cellule.empty() && std::all_of(cellule.begin(), cellule.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct TDocument {
  const char* chemin;
  bool formats;         // lists every format
  bool formatsRecents;  // lists the formats that the recent formats add
  bool items;           // lists the items
};

// The manual pages of kolvo-report send to kolvo(1) for the formats read without the recent
// formats.
constexpr TDocument kDocuments[] = {
    {"README.md", true, true, true},
    {"data/man/kolvo.1", true, true, false},
    {"data/man/kolvo-report.1", false, true, true},
    {"data/man/fr/kolvo.1", true, true, false},
    {"data/man/fr/kolvo-report.1", false, true, true},
};

}  // namespace

TEST(CataloguesDocumentes, LesListesDeFormatsSontCellesDuCatalogue) {
  std::map<std::string, const TFormat*> formats;
  for (const TFormat& f : kFormats) formats[std::string(f.nom)] = &f;
  for (const TDocument& d : kDocuments) {
    SCOPED_TRACE(d.chemin);
    const std::string texte = Lire(std::filesystem::path(KOLVO_RACINE_PROJET) / d.chemin);
    ASSERT_FALSE(texte.empty());
    std::set<std::string> nommes;
    for (const char* nom : {"formats", "recent-formats"}) {
      const bool recents = std::string_view(nom) == "recent-formats";
      for (const std::string& liste : Listes(d.chemin, texte, nom)) {
        for (const std::string& n : NomsDeFormats(liste)) {
          const auto f = formats.find(n);
          if (f == formats.end()) {
            ADD_FAILURE() << "a list " << nom << " names " << n << ", which is no format";
            continue;
          }
          if (recents) {
            EXPECT_EQ(f->second->recent, ERecent::kListe) << n << " is listed without the recent formats";
          }
          nommes.insert(n);
        }
      }
    }
    std::set<std::string> attendus;
    for (const TFormat& f : kFormats) {
      if (f.recent == ERecent::kListe ? d.formatsRecents : d.formats) attendus.insert(std::string(f.nom));
    }
    EXPECT_EQ(nommes, attendus);
  }
}

TEST(CataloguesDocumentes, LesListesDItemsSontCellesDuCatalogue) {
  for (const TDocument& d : kDocuments) {
    if (!d.items) continue;
    SCOPED_TRACE(d.chemin);
    const std::string texte = Lire(std::filesystem::path(KOLVO_RACINE_PROJET) / d.chemin);
    const std::vector<std::string> listes = Listes(d.chemin, texte, "items");
    ASSERT_FALSE(listes.empty()) << "no list of items";
    std::vector<int> vus(kNbItems, 0);
    for (const std::string& liste : listes) {
      std::istringstream lignes(liste);
      for (std::string ligne; std::getline(lignes, ligne);) {
        const std::vector<std::string> c = Cellules(ligne);
        for (std::size_t i = 0; i + 1 < c.size(); ++i) {
          if (!EstNombre(c[i])) continue;
          const int bit = std::stoi(c[i]);
          if (bit >= kNbItems) {
            ADD_FAILURE() << "bit " << bit << " is no item's";
            continue;
          }
          ++vus[static_cast<std::size_t>(bit)];
          const TDescriptionItem& item = DescriptionItem(bit);
          EXPECT_EQ(c[i + 1], item.libelle) << "bit " << bit;
          if (i + 2 < c.size() && !c[i + 2].empty() && !EstNombre(c[i + 2]) &&
              c[i + 2].find(' ') == std::string::npos) {
            EXPECT_EQ(c[i + 2], item.alias) << "bit " << bit;
          }
          ++i;
        }
      }
    }
    for (int i = 0; i < kNbItems; ++i) EXPECT_EQ(vus[static_cast<std::size_t>(i)], 1) << "bit " << i;
  }
}

// Every extension of the catalogue, in any case, finds its format, listed as it says.
TEST(CataloguesDocumentes, ChaqueExtensionDonneSonFormat) {
  for (const TFormat& f : kFormats) {
    for (const std::string_view& e : f.extensions) {
      if (e.empty()) continue;
      std::string minuscule(e);
      for (char& c : minuscule) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      for (const std::string& nom : {"a" + std::string(e), "dossier.x/b" + minuscule}) {
        EXPECT_EQ(FormatDe(nom), &f) << nom;
        EXPECT_EQ(EstTypeImage(nom, false), f.recent != ERecent::kListe) << nom;
        EXPECT_TRUE(EstTypeImage(nom, true)) << nom;
        EXPECT_EQ(StructureDe(nom), f.structure) << nom;
      }
    }
  }
  EXPECT_EQ(FormatDe("image.jpg.xmp"), nullptr);
  EXPECT_EQ(FormatDe("JPG"), nullptr);
}
