#pragma once
// The settings that the main window keeps in its settings file, all in one section, in the
// order in which a new file receives them. Integers are stored as decimal text.

#include <cstdint>
#include <string_view>

inline constexpr std::string_view kSectionReglages = "GENERAL";

inline constexpr std::string_view kcVersion = "kcVersion";              // never read
inline constexpr std::string_view kcDossier = "cDossier";               // default: the program's folder
inline constexpr std::string_view kcSeparateur = "cSeparateur";
inline constexpr std::string_view knMasqueChoixMD = "nMasqueChoixMD";   // bit i ticks item i
inline constexpr std::string_view knLargeurGauche = "pnGauche.Width";
inline constexpr std::string_view knEtatFenetre = "nEtatFen_Main";      // 0 normal, 1 minimised, 2 maximised
inline constexpr std::string_view knGaucheFenetre = "nLeft_Main";
inline constexpr std::string_view knHautFenetre = "nTop_Main";
inline constexpr std::string_view knLargeurFenetre = "nWidth_Main";
inline constexpr std::string_view knHauteurFenetre = "nHeight_Main";

inline constexpr std::string_view kVersionKolvo = "v 1.00";
inline constexpr std::string_view kSeparateurDefaut = "|";
inline constexpr std::int32_t kMasqueChoixMDDefaut = (1 << 27) - 1;  // all 27 items
inline constexpr std::int32_t kLargeurGaucheDefaut = 249;

enum EtatFenetre : std::int32_t { kEtatNormal = 0, kEtatMinimise = 1, kEtatMaximise = 2 };
inline constexpr std::int32_t kEtatFenetreDefaut = kEtatMaximise;

// What a window that is not opened normal returns to when restored.
inline constexpr std::int32_t kGaucheDefaut = 0;
inline constexpr std::int32_t kHautDefaut = 0;
inline constexpr std::int32_t kLargeurDefaut = 800;
inline constexpr std::int32_t kHauteurDefaut = 600;
