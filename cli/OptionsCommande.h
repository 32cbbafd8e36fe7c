#pragma once
// The command line of kolvo-report.

#include <cstdint>
#include <string>

enum class FormatSortie { kBrut, kTexte, kRTF, kCSV, kJSON };

struct TOptionsCommande {
  bool recursif = false;
  std::string separateur = "|";       // bytes as received: empty or one character
  std::uint32_t masque = 0x7FFFFFF;   // bit i: item i; bits above the items are ignored
  FormatSortie format = FormatSortie::kBrut;
  std::string fichierSortie;          // empty: standard output
  std::string dossier;                // bytes as received
  int nbFils = 1;                     // threads that read the images; 0: chosen by the reader
};

struct TAnalyseCommande {
  enum class Action { kExecuter, kAide, kVersion, kErreur };
  Action action = Action::kExecuter;
  TOptionsCommande options;
  std::string texte;  // the help, the version, or what is wrong with the arguments
};

// Options may stand before or after the folder, "--" ends them. The folder path and the
// separator keep the bytes received, whatever the locale.
TAnalyseCommande AnalyserCommande(int argc, const char* const* argv, int nbFilsParDefaut);

// Exactly one character: one byte, or one UTF-8 sequence.
bool EstUnCaractere(const std::string& octets);

// A -m value: a decimal integer from -2147483648 to 4294967295, taken modulo 2^32.
bool LireMasque(const std::string& texte, std::uint32_t& masque);
