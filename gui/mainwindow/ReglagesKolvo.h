#pragma once
// The settings that the main window keeps in its settings file, all in one section: one
// table of keys, kinds and defaults, in the order in which a new file receives them. They
// are read once when the window is created and written once when it goes.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class TBigIniFile;

inline constexpr std::string_view kSectionReglages = "GENERAL";

// Index of each setting in the table.
enum Reglage : int {
  kcVersion,  // never read
  kcDossier,  // default: the program's folder, when the key is absent
  kcSeparateur,
  knMasqueChoixMD,  // bit i ticks item i
  knLargeurGauche,
  knEtatFenetre,    // 0 normal, 1 minimised, 2 maximised
  knGaucheFenetre,  // the four bounds are used in the normal state only
  knHautFenetre,
  knLargeurFenetre,
  knHauteurFenetre,
  knFormatsRecents,  // 1: the recent formats listed and read
  kNbReglages
};

enum class GenreReglage { kTexte, kEntier };

struct TDefReglage {
  std::string_view cle;
  GenreReglage genre;
  std::string_view texteDefaut;
  std::int32_t entierDefaut;
  // False for a key added after the first version: absent from the file and still at its
  // default, it is not written, so that the file of a user who never used it stays as it was.
  bool toujoursEcrite = true;
};

enum EtatFenetre : std::int32_t { kEtatNormal = 0, kEtatMinimise = 1, kEtatMaximise = 2 };

// What a window that is not opened normal returns to when restored.
inline constexpr std::int32_t kGaucheDefaut = 0;
inline constexpr std::int32_t kHautDefaut = 0;
inline constexpr std::int32_t kLargeurDefaut = 800;
inline constexpr std::int32_t kHauteurDefaut = 600;

inline constexpr std::array<TDefReglage, kNbReglages> kReglages = {{
    {"kcVersion", GenreReglage::kTexte, "", 0},
    {"cDossier", GenreReglage::kTexte, "", 0},
    {"cSeparateur", GenreReglage::kTexte, "|", 0},
    {"nMasqueChoixMD", GenreReglage::kEntier, "", (1 << 27) - 1},  // all 27 items
    {"pnGauche.Width", GenreReglage::kEntier, "", 249},
    {"nEtatFen_Main", GenreReglage::kEntier, "", kEtatMaximise},
    {"nLeft_Main", GenreReglage::kEntier, "", kGaucheDefaut},
    {"nTop_Main", GenreReglage::kEntier, "", kHautDefaut},
    {"nWidth_Main", GenreReglage::kEntier, "", kLargeurDefaut},
    {"nHeight_Main", GenreReglage::kEntier, "", kHauteurDefaut},
    {"nFormatsRecents", GenreReglage::kEntier, "", 0, false},
}};

// One setting's value: its text or its integer, as its kind says, and whether the key was
// in the file.
struct TValeurReglage {
  bool present = false;
  std::string texte;
  std::int32_t entier = 0;
};
using TReglages = std::array<TValeurReglage, kNbReglages>;

// Every setting of the table, each with its default when absent (or, for an integer,
// unreadable).
TReglages LireReglages(const TBigIniFile& ini);

// Writes every setting into ini, in the table's order (the file is saved by the caller).
void EcrireReglages(TBigIniFile& ini, const TReglages& valeurs);

// "Kolvo v 1.00", the window's title, and "v 1.00", the text kept under kcVersion.
std::string TexteVersion();
std::string TitreKolvo();
