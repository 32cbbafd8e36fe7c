#pragma once
// The command line of kolvo-report.

#include <cstdint>
#include <string>
#include <vector>

enum class FormatSortie { kBrut, kTexte, kRTF, kCSV, kJSON };

struct TOptionsCommande {
  bool recursif = false;
  std::string separateur = "|";      // bytes as received: empty or one character
  std::uint32_t masque = 0x7FFFFFF;  // bit i: item i; bits above the items are ignored
  FormatSortie format = FormatSortie::kBrut;
  std::string fichierSortie;         // empty ("-" on the command line): standard output
  std::vector<std::string> chemins;  // folders and image files, bytes as received, in order
  std::string fichierListe;          // --files-from: a list of paths ("-": standard input)
  bool listeNul = false;             // -0: the list's paths end with NUL, not a line break
  int nbFils = 1;                    // threads that read the images; 0: chosen by the reader
  bool formatsRecents = false;       // the recent formats listed and read too
};

struct TAnalyseCommande {
  enum class Action { kExecuter, kAide, kVersion, kListeItems, kErreur };
  Action action = Action::kExecuter;
  TOptionsCommande options;
  std::string texte;  // the help, the version, the items' table, or what is wrong with the arguments
};

// Options may stand before or after the paths, "--" ends them. The paths and the separator
// keep the bytes received, whatever the locale. At least one path, or a list of them.
TAnalyseCommande AnalyserCommande(int argc, const char* const* argv, int nbFilsParDefaut);

// A separator the rows can take: exactly one UTF-8 character, and not one that ends a line
// (line feed, vertical tab, form feed, carriage return, U+0085, U+2028, U+2029) or NUL,
// since each row must stay one line whoever reads it.
bool EstSeparateurAdmis(const std::string& octets);

// The items as --list-items prints them, one a line: the bit, the label, the alias.
std::string TableItems();

// A -m value given as a mask: a decimal integer from -2147483648 to 4294967295, taken modulo 2^32.
bool LireMasque(const std::string& texte, std::uint32_t& masque);
