/*
 * Copies the settings between a TBigIniFile and an array indexed like kReglages, so that one loop
 * over the table serves each way, and builds the version and title texts.
 */
#include "mainwindow/ReglagesKolvo.h"

#include "BigIniFiles/BigIniFiles.h"
#include "Version.h"

TReglages LireReglages(const TBigIniFile& ini) {
  TReglages valeurs;
  for (std::size_t i = 0; i < kReglages.size(); ++i) {
    const TDefReglage& def = kReglages[i];
    TValeurReglage& v = valeurs[i];
    v.present = ini.ValueExists(kSectionReglages, def.cle);
    if (def.genre == GenreReglage::kTexte) {
      v.texte = ini.ReadString(kSectionReglages, def.cle, def.texteDefaut);
    } else {
      v.entier = ini.ReadInteger(kSectionReglages, def.cle, def.entierDefaut);
    }
  }
  return valeurs;
}

void EcrireReglages(TBigIniFile& ini, const TReglages& valeurs) {
  for (std::size_t i = 0; i < kReglages.size(); ++i) {
    const TDefReglage& def = kReglages[i];
    // Presence counts as well as value: nFormatsRecents at 0 is left out if the file never had it,
    // but written if it did, so a stored 1 can go back to 0.
    if (!def.toujoursEcrite && !valeurs[i].present && valeurs[i].entier == def.entierDefaut) continue;
    if (def.genre == GenreReglage::kTexte) {
      ini.WriteString(kSectionReglages, def.cle, valeurs[i].texte);
    } else {
      ini.WriteInteger(kSectionReglages, def.cle, valeurs[i].entier);
    }
  }
}

std::string TexteVersion() { return "v " + std::string(kVersionKolvo); }

std::string TitreKolvo() { return "Kolvo " + TexteVersion(); }
