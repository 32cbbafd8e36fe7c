#include "LectureArguments.h"

#include <algorithm>
#include <optional>

namespace {

// A name as the messages quote it: each byte the character of the same code, in UTF-8.
std::string EnUtf8(std::string_view octets) {
  std::string texte;
  for (const char c : octets) {
    const auto octet = static_cast<unsigned char>(c);
    if (octet < 0x80) {
      texte += c;
    } else {
      texte += static_cast<char>(0xC0 | (octet >> 6));
      texte += static_cast<char>(0x80 | (octet & 0x3F));
    }
  }
  return texte;
}

class TLecteur {
public:
  TLecteur(std::span<const TOptionDeclaree> options, std::span<const char* const> mots)
      : FOptions(options), FMots(mots) {
    FLus.presentes.assign(options.size(), false);
    FLus.valeurs.resize(options.size());
  }

  TArgumentsLus Lire() && {
    bool autresSeulement = false;
    for (FIndice = 0; FIndice < FMots.size(); ++FIndice) {
      const std::string_view mot = FMots[FIndice];
      if (autresSeulement || mot == "-" || !mot.starts_with('-')) {
        FLus.autres.emplace_back(mot);
      } else if (mot == "--") {
        autresSeulement = true;
      } else if (mot.starts_with("--")) {
        LireLongue(mot);
      } else {
        LireCourtes(mot);
      }
    }
    if (FLus.erreur.empty() && FInconnues.size() == 1) {
      FLus.erreur = "Option inconnue \"" + EnUtf8(FInconnues.front()) + "\".";
    } else if (FLus.erreur.empty() && FInconnues.size() > 1) {
      std::string liste;
      for (const std::string_view nom : FInconnues) liste += (liste.empty() ? "" : ", ") + EnUtf8(nom);
      FLus.erreur = "Options inconnues : " + liste + ".";
    }
    return std::move(FLus);
  }

private:
  // The declared option of that name, marked as given; none, and the name kept, if unknown.
  std::optional<std::size_t> Trouver(std::string_view nom) {
    for (std::size_t i = 0; i < FOptions.size(); ++i) {
      if (std::ranges::find(FOptions[i].noms, nom) != FOptions[i].noms.end()) {
        FLus.presentes[i] = true;
        return i;
      }
    }
    FInconnues.push_back(nom);
    return std::nullopt;
  }

  void LireLongue(std::string_view mot) {
    const std::string_view nom = mot.substr(2, mot.find('=') - 2);
    if (const std::optional<std::size_t> option = Trouver(nom)) LireValeur(*option, mot);
  }

  // "-abc": one option a letter, until one that takes a value: the rest of the word is its
  // value, after an "=" or not; an "=" after a letter without value is a fault.
  void LireCourtes(std::string_view mot) {
    std::optional<std::size_t> derniere;
    for (std::size_t pos = 1; pos < mot.size(); ++pos) {
      derniere = Trouver(mot.substr(pos, 1));
      if (!derniere) continue;
      const bool suiteEgal = pos + 1 < mot.size() && mot[pos + 1] == '=';
      if (FOptions[*derniere].avecValeur) {
        if (pos + 1 == mot.size()) break;
        FLus.valeurs[*derniere].emplace_back(mot.substr(suiteEgal ? pos + 2 : pos + 1));
        return;
      }
      if (suiteEgal) break;
    }
    if (derniere) LireValeur(*derniere, mot);
  }

  // The value of an option, if it takes one, after the word's "=" or in the next word; a
  // value given to an option that takes none is a fault.
  void LireValeur(std::size_t option, std::string_view mot) {
    const std::size_t egal = mot.find('=');
    if (!FOptions[option].avecValeur) {
      if (egal != std::string_view::npos)
        FLus.erreur = "Valeur inattendue après \"" + EnUtf8(mot.substr(0, egal)) + "\".";
      return;
    }
    if (egal != std::string_view::npos) {
      FLus.valeurs[option].emplace_back(mot.substr(egal + 1));
    } else if (FIndice + 1 < FMots.size()) {
      FLus.valeurs[option].emplace_back(FMots[++FIndice]);
    } else {
      FLus.erreur = "Valeur manquante après \"" + EnUtf8(mot) + "\".";
    }
  }

  std::span<const TOptionDeclaree> FOptions;
  std::span<const char* const> FMots;
  std::size_t FIndice = 0;
  TArgumentsLus FLus;
  std::vector<std::string_view> FInconnues;
};

}  // namespace

TArgumentsLus LireArguments(std::span<const TOptionDeclaree> options, std::span<const char* const> mots) {
  return TLecteur(options, mots).Lire();
}
