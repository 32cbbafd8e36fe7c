#pragma once
// The words of a command line split into options, their values and the other arguments, by
// the rules that kolvo-report's users write: a short option is "-" and one letter, several in
// one word ("-re"), the value of the last one glued ("-j2", "-j=2") or in the next word; a long
// option is "--name", its value after "=" or in the next word; "--" ends the options and "-"
// alone is an argument. Words are bytes and stay so, whatever their encoding.

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TOptionDeclaree {
  std::vector<std::string_view> noms;  // one letter for "-x", more for "--name"
  bool avecValeur = false;
};

struct TArgumentsLus {
  std::vector<bool> presentes;                    // by declared option
  std::vector<std::vector<std::string>> valeurs;  // by declared option, in the order given
  std::vector<std::string> autres;                // the other arguments, in order
  std::string erreur;                             // empty when the words are sound

  bool Presente(std::size_t option) const { return presentes[option]; }
  // The value given last: an option given twice takes its second value.
  std::string Valeur(std::size_t option) const { return valeurs[option].empty() ? "" : valeurs[option].back(); }
};

TArgumentsLus LireArguments(std::span<const TOptionDeclaree> options, std::span<const char* const> mots);
