#pragma once
// The metadata record of one image and the catalogue of its 27 items.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Names of coded EXIF values. Lookups stay inside the tables: the readers accept only
// values in range.
inline constexpr std::array<std::string_view, 9> NomsModeExposition = {
    "non défini",        "Manuel",           "Programmé",     "priorité Ouverture", "priorité Vitesse",
    "programme Créatif", "programme Action", "mode Portrait", "mode Paysage",
};
inline constexpr std::array<std::string_view, 7> NomsModeMesure = {
    "inconnue", "Pondérée", "Pondérée centrale", "Spot", "Multi-Spot", "Multi-zones", "Partielle",
};
inline constexpr std::array<std::string_view, 2> NomsFlash = {"Non", "Oui"};
inline constexpr std::array<std::string_view, 2> NomsBalanceBlancs = {"Automatique", "Manuelle"};
// Entry n - 1 names light source n; five sources have no name.
inline constexpr std::array<std::string_view, 24> NomsSourceLumiere = {
    "Lumière du jour",
    "Fluorescent",
    "Incandescent",
    "Flash",
    "",
    "",
    "",
    "",
    "Ensoleillé",
    "Nuageux",
    "Ombre",
    "5700-7100 K",
    "4600-5400 K",
    "3900-4500 K",
    "3200-3700 K",
    "",
    "Standard A",
    "Standard B",
    "Standard C",
    "D55",
    "D65",
    "D75",
    "D50",
    "Tungstène",
};

// Where one value of a repeatable IPTC dataset lies in its item's text: bytes debut to fin.
struct TPlageValeur {
  std::size_t debut = 0;
  std::size_t fin = 0;
};

// One image's metadata as display texts (UTF-8). An empty text is a missing value.
// Item i is the text field of row i of kCatalogueItems; Item(i) reaches it by index.
struct TEnrImage {
  bool bEXIF = false;
  bool bIPTC = false;
  bool bLegende = false;
  bool bMotsCles = false;
  bool bCategories = false;
  bool bCredits = false;
  bool bOrigine = false;

  std::string cAppareil;
  std::string cFocale;
  std::string cFocale35;
  std::string cVitesse;
  std::string cDiaphragme;
  std::string cDatePDV;
  std::string cISO;
  std::string cOrientation;
  std::string cCommentaire;
  std::string cModeExposition;
  std::string cModeMesure;
  std::string cBalanceBlancs;
  std::string cFlash;
  std::string cLegendeTitre;
  std::string cLegendeTexte;
  std::string cLegendeCopyright;
  std::string cLegendeAuteur;
  std::string cMotsCles;
  std::string cCategorie;
  std::string cCategorieSuppl;
  std::string cCredits;
  std::string cCreditsSource;
  std::string cOrigineNom;
  std::string cOrigineDate;
  std::string cOrigineVille;
  std::string cOrigineEtat;
  std::string cOriginePays;

  // Keywords and supplemental categories are repeatable: their items join the values with
  // blanks, and these say where each non-empty value lies, for outputs that keep them apart.
  std::vector<TPlageValeur> valeursMotsCles;
  std::vector<TPlageValeur> valeursCategoriesSuppl;

  // Why the image file could not be opened or read (an errno value), 0 when it could; a file
  // that reads but holds no metadata, or broken metadata, is no failure.
  int erreurLecture = 0;
  // The same for the companion file read with the image (its XMP sidecar), with its path;
  // 0 and empty when none was read or it read.
  int erreurAnnexe = 0;
  std::string annexeIllisible;

  std::string& Item(int item);
  const std::string& Item(int item) const;

  // The values of item one by one: those the file gives for a repeatable item (keywords,
  // supplemental categories), the text as one value for the other items, none when the item
  // is empty.
  std::vector<std::string_view> Valeurs(int item) const;
};

enum class EGroupeItem : std::uint8_t { kEXIF, kIPTC };
// The namespaces of the XMP properties that carry IPTC items.
enum class EEspaceXMP : std::uint8_t { kAucun, kDublinCore, kPhotoshop };
// How an XMP property holds its value: as text, as alternatives by language, as a list.
enum class EFormeXMP : std::uint8_t { kSimple, kAlternatives, kListe };

// How an IPTC dataset of record 2 gives its item.
struct TIPTCItem {
  std::uint8_t dataset = 0;  // 0: none
  // the flag of the IPTC group that the item belongs to, set when one of its items has a value
  bool TEnrImage::*drapeau = nullptr;
  // a repeatable dataset: its values are joined in the item and their places kept here
  std::vector<TPlageValeur> TEnrImage::*valeurs = nullptr;
  // a date CCYYMMDD, written DD/MM/CCYY
  bool date = false;
  // the text is cut to so many characters; 0: not cut but for the readers' bound
  std::size_t caracteresMax = 0;
};

// The XMP property that stands for an item's IPTC dataset when the file has none.
struct TXMPItem {
  EEspaceXMP espace = EEspaceXMP::kAucun;
  std::string_view nom;  // its local name
  EFormeXMP forme = EFormeXMP::kSimple;
};

// One item of the catalogue: everything that the readers, the report and the commands know
// of it. Its index in the catalogue is its bit in the masks.
struct TDescriptionItem {
  std::string_view libelle;  // UTF-8
  std::string_view alias;    // the short English name that commands take
  std::string TEnrImage::*champ;
  EGroupeItem groupe;
  // written around the value in the formatted view
  std::string_view prefixe;
  std::string_view unite;
  TIPTCItem iptc;
  TXMPItem xmp;
};

namespace catalogue_items {
using enum EGroupeItem;
using enum EEspaceXMP;
using enum EFormeXMP;
using E = TEnrImage;
}  // namespace catalogue_items

// The items, EXIF ones first, in the order of the report's columns; the labels are the
// report's (the unaccented "Legende, auteur" is intended). Adding an item is adding its row
// and its text field; its bit is its place, so rows are added at the end of their group.
// clang-format off
inline constexpr auto kCatalogueItems = [] {
  using namespace catalogue_items;
  return std::to_array<TDescriptionItem>({
  // label                 alias                      field                  group  prefix unit  IPTC: dataset, group flag, repeated values, date, characters   XMP property
  {"Appareil",             "camera",                  &E::cAppareil,         kEXIF, "",   "",   {},                                                              {}},
  {"Focale",               "focal",                   &E::cFocale,           kEXIF, "",   "mm", {},                                                              {}},
  {"Focale (35 mm)",       "focal35",                 &E::cFocale35,         kEXIF, "",   "mm", {},                                                              {}},
  {"Vitesse",              "exposure",                &E::cVitesse,          kEXIF, "",   "s",  {},                                                              {}},
  {"Diaphragme",           "aperture",                &E::cDiaphragme,       kEXIF, "f/", "",   {},                                                              {}},
  {"Date PDV",             "date",                    &E::cDatePDV,          kEXIF, "",   "",   {},                                                              {}},
  {"ISO",                  "iso",                     &E::cISO,              kEXIF, "",   "",   {},                                                              {}},
  {"Orientation",          "orientation",             &E::cOrientation,      kEXIF, "",   "",   {},                                                              {}},
  {"Commentaire",          "comment",                 &E::cCommentaire,      kEXIF, "",   "",   {},                                                              {}},
  {"Mode d'Exposition",    "program",                 &E::cModeExposition,   kEXIF, "",   "",   {},                                                              {}},
  {"Mode de Mesure",       "metering",                &E::cModeMesure,       kEXIF, "",   "",   {},                                                              {}},
  {"Balance des Blancs",   "white-balance",           &E::cBalanceBlancs,    kEXIF, "",   "",   {},                                                              {}},
  {"Flash",                "flash",                   &E::cFlash,            kEXIF, "",   "",   {},                                                              {}},
  {"Légende, titre",       "headline",                &E::cLegendeTitre,     kIPTC, "",   "",   {105, &E::bLegende},                                             {kPhotoshop, "Headline"}},
  {"Légende, texte",       "caption",                 &E::cLegendeTexte,     kIPTC, "",   "",   {120, &E::bLegende},                                             {kDublinCore, "description", kAlternatives}},
  {"Légende, copyright",   "copyright",               &E::cLegendeCopyright, kIPTC, "",   "",   {116, &E::bLegende},                                             {kDublinCore, "rights", kAlternatives}},
  {"Legende, auteur",      "writer",                  &E::cLegendeAuteur,    kIPTC, "",   "",   {122, &E::bLegende},                                             {kPhotoshop, "CaptionWriter"}},
  {"Mots-clés",            "keywords",                &E::cMotsCles,         kIPTC, "",   "",   {25, &E::bMotsCles, &E::valeursMotsCles},                        {kDublinCore, "subject", kListe}},
  {"Catégorie",            "category",                &E::cCategorie,        kIPTC, "",   "",   {15, &E::bCategories, nullptr, false, 64},                       {kPhotoshop, "Category"}},
  {"Catégorie suppl.",     "supplemental-categories", &E::cCategorieSuppl,   kIPTC, "",   "",   {20, &E::bCategories, &E::valeursCategoriesSuppl},               {kPhotoshop, "SupplementalCategories", kListe}},
  {"Crédits",              "credit",                  &E::cCredits,          kIPTC, "",   "",   {110, &E::bCredits},                                             {kPhotoshop, "Credit"}},
  {"Crédits, source",      "source",                  &E::cCreditsSource,    kIPTC, "",   "",   {115, &E::bCredits},                                             {kPhotoshop, "Source"}},
  {"Origine, nom",         "object-name",             &E::cOrigineNom,       kIPTC, "",   "",   {5, &E::bOrigine},                                               {kDublinCore, "title", kAlternatives}},
  {"Origine, date",        "created",                 &E::cOrigineDate,      kIPTC, "",   "",   {55, &E::bOrigine, nullptr, true},                               {kPhotoshop, "DateCreated"}},
  {"Origine, ville",       "city",                    &E::cOrigineVille,     kIPTC, "",   "",   {90, &E::bOrigine},                                              {kPhotoshop, "City"}},
  {"Origine, état",        "state",                   &E::cOrigineEtat,      kIPTC, "",   "",   {95, &E::bOrigine},                                              {kPhotoshop, "State"}},
  {"Origine, pays",        "country",                 &E::cOriginePays,      kIPTC, "",   "",   {101, &E::bOrigine},                                             {kPhotoshop, "Country"}},
  });
}();
// clang-format on

inline constexpr int kNbItems = static_cast<int>(kCatalogueItems.size());

constexpr const TDescriptionItem& DescriptionItem(int item) {
  return kCatalogueItems.at(static_cast<std::size_t>(item));
}

// The place of the item kept in champ; no constant when no item is.
constexpr int IndiceItem(std::string TEnrImage::*champ) {
  for (int i = 0; i < kNbItems; ++i) {
    if (DescriptionItem(i).champ == champ) return i;
  }
  throw "no item is kept in this field";
}

constexpr int NbItemsDuGroupe(EGroupeItem groupe) {
  int n = 0;
  for (const TDescriptionItem& d : kCatalogueItems) n += d.groupe == groupe ? 1 : 0;
  return n;
}

// Each group's items follow each other: the groups choose items by range.
inline constexpr int kPremierEXIF = 0;
inline constexpr int kDernierEXIF = NbItemsDuGroupe(EGroupeItem::kEXIF) - 1;
inline constexpr int kPremierIPTC = kDernierEXIF + 1;
inline constexpr int kDernierIPTC = kNbItems - 1;

constexpr bool EstRepetable(int item) { return DescriptionItem(item).iptc.valeurs != nullptr; }

// Items that the code names.
enum Item : int {
  kAppareil = IndiceItem(&TEnrImage::cAppareil),
  kFocale = IndiceItem(&TEnrImage::cFocale),
  kFocale35 = IndiceItem(&TEnrImage::cFocale35),
  kVitesse = IndiceItem(&TEnrImage::cVitesse),
  kDiaphragme = IndiceItem(&TEnrImage::cDiaphragme),
  kDatePDV = IndiceItem(&TEnrImage::cDatePDV),
  kISO = IndiceItem(&TEnrImage::cISO),
  kOrientation = IndiceItem(&TEnrImage::cOrientation),
  kCommentaire = IndiceItem(&TEnrImage::cCommentaire),
  kModeExposition = IndiceItem(&TEnrImage::cModeExposition),
  kModeMesure = IndiceItem(&TEnrImage::cModeMesure),
  kBalanceBlancs = IndiceItem(&TEnrImage::cBalanceBlancs),
  kFlash = IndiceItem(&TEnrImage::cFlash),
  kLegendeTitre = IndiceItem(&TEnrImage::cLegendeTitre),
  kLegendeTexte = IndiceItem(&TEnrImage::cLegendeTexte),
  kLegendeCopyright = IndiceItem(&TEnrImage::cLegendeCopyright),
  kLegendeAuteur = IndiceItem(&TEnrImage::cLegendeAuteur),
  kMotsCles = IndiceItem(&TEnrImage::cMotsCles),
  kCategorie = IndiceItem(&TEnrImage::cCategorie),
  kCategorieSuppl = IndiceItem(&TEnrImage::cCategorieSuppl),
  kCredits = IndiceItem(&TEnrImage::cCredits),
  kCreditsSource = IndiceItem(&TEnrImage::cCreditsSource),
  kOrigineNom = IndiceItem(&TEnrImage::cOrigineNom),
  kOrigineDate = IndiceItem(&TEnrImage::cOrigineDate),
  kOrigineVille = IndiceItem(&TEnrImage::cOrigineVille),
  kOrigineEtat = IndiceItem(&TEnrImage::cOrigineEtat),
  kOriginePays = IndiceItem(&TEnrImage::cOriginePays),
};

// Labels by item index.
inline constexpr auto LibellesMD = [] {
  std::array<std::string_view, kNbItems> libelles{};
  for (int i = 0; i < kNbItems; ++i) libelles[static_cast<std::size_t>(i)] = DescriptionItem(i).libelle;
  return libelles;
}();

inline std::string& TEnrImage::Item(int item) {
  return this->*kCatalogueItems.at(static_cast<std::size_t>(item)).champ;
}
inline const std::string& TEnrImage::Item(int item) const {
  return this->*kCatalogueItems.at(static_cast<std::size_t>(item)).champ;
}
