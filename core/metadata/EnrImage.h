#pragma once
// The metadata record of one image and the catalogue of its 27 items.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kNbItems = 27;
inline constexpr int kPremierEXIF = 0;
inline constexpr int kDernierEXIF = 12;
inline constexpr int kPremierIPTC = 13;
inline constexpr int kDernierIPTC = 26;

// Item indexes, in catalogue order.
enum Item : int {
  kAppareil, kFocale, kFocale35, kVitesse, kDiaphragme, kDatePDV, kISO, kOrientation,
  kCommentaire, kModeExposition, kModeMesure, kBalanceBlancs, kFlash,
  kLegendeTitre, kLegendeTexte, kLegendeCopyright, kLegendeAuteur, kMotsCles, kCategorie,
  kCategorieSuppl, kCredits, kCreditsSource, kOrigineNom, kOrigineDate, kOrigineVille,
  kOrigineEtat, kOriginePays,
};

// Labels by item index; texts are UTF-8 (the unaccented "Legende, auteur" is intended).
inline constexpr std::array<std::string_view, kNbItems> LibellesMD = {
    "Appareil", "Focale", "Focale (35 mm)", "Vitesse", "Diaphragme", "Date PDV", "ISO",
    "Orientation", "Commentaire", "Mode d'Exposition", "Mode de Mesure", "Balance des Blancs",
    "Flash", "Légende, titre", "Légende, texte", "Légende, copyright", "Legende, auteur",
    "Mots-clés", "Catégorie", "Catégorie suppl.", "Crédits", "Crédits, source", "Origine, nom",
    "Origine, date", "Origine, ville", "Origine, état", "Origine, pays",
};

// Names of coded EXIF values. Lookups stay inside the tables: the readers accept only
// values in range.
inline constexpr std::array<std::string_view, 9> NomsModeExposition = {
    "non défini", "Manuel", "Programmé", "priorité Ouverture", "priorité Vitesse",
    "programme Créatif", "programme Action", "mode Portrait", "mode Paysage",
};
inline constexpr std::array<std::string_view, 7> NomsModeMesure = {
    "inconnue", "Pondérée", "Pondérée centrale", "Spot", "Multi-Spot", "Multi-zones", "Partielle",
};
inline constexpr std::array<std::string_view, 2> NomsFlash = {"Non", "Oui"};
inline constexpr std::array<std::string_view, 2> NomsBalanceBlancs = {"Automatique", "Manuelle"};
// Entry n - 1 names light source n; five sources have no name.
inline constexpr std::array<std::string_view, 24> NomsSourceLumiere = {
    "Lumière du jour", "Fluorescent", "Incandescent", "Flash", "", "", "", "",
    "Ensoleillé", "Nuageux", "Ombre", "5700-7100 K", "4600-5400 K", "3900-4500 K",
    "3200-3700 K", "", "Standard A", "Standard B", "Standard C", "D55", "D65", "D75", "D50",
    "Tungstène",
};

// Where one value of a repeatable IPTC dataset lies in its item's text: bytes debut to fin.
struct TPlageValeur {
  std::size_t debut = 0;
  std::size_t fin = 0;
};

// One image's metadata as display texts (UTF-8). An empty text is a missing value.
// Item i is the i-th text field; Item(i) reaches it by index.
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

  std::string& Item(int item) { return this->*kChamps.at(static_cast<std::size_t>(item)); }
  const std::string& Item(int item) const { return this->*kChamps.at(static_cast<std::size_t>(item)); }

  // The values of item one by one: those the file gives for keywords and supplemental
  // categories, the text as one value for the other items, none when the item is empty.
  std::vector<std::string_view> Valeurs(int item) const;

private:
  using ChampTexte = std::string TEnrImage::*;
  static const std::array<ChampTexte, kNbItems> kChamps;
};
