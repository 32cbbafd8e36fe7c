/*
 * Turns the command line into a TAnalyseCommande: either an action with its text (help, item
 * table, version, error) or the options of a report. LireArguments first splits the words by the
 * kOptions table; AnalyserCommande then settles the informative actions and passes the split words
 * to one reader for each group of options. Each reader fills its part of TOptionsCommande and
 * returns a message at its first fault, which ends the analysis. The checks on separators and
 * masks, and the item table, are functions of their own that these steps call.
 */
#include "OptionsCommande.h"

#include <algorithm>
#include <bitset>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "LectureArguments.h"
#include "Version.h"
#include "metadata/Texte.h"
#include "report/ChoixItems.h"
#include "report/NomsItems.h"

namespace {

// The bounds join the signed and unsigned 32-bit ranges, so -1 and 4294967295 are both accepted
// and give the same mask.
constexpr std::int64_t kMasqueMin = -2147483648LL;
constexpr std::int64_t kMasqueMax = 4294967295LL;
constexpr int kNbFilsMax = 64;

}  // namespace

bool EstSeparateurAdmis(const std::string& octets) {
  // Four bytes is the longest UTF-8 sequence. Validity is checked first, so the loop below has
  // only to look for a second leading byte: "é" passes with its two bytes, "ab" does not.
  if (octets.empty() || octets.size() > 4 || !EstUtf8Strict(octets)) return false;
  // a single sequence: only its first byte is a leading byte
  for (std::size_t i = 1; i < octets.size(); ++i) {
    if ((static_cast<unsigned char>(octets[i]) & 0xC0) != 0x80) return false;
  }
  // The zero byte needs its explicit length: a view made from the plain literal would stop at it
  // and be empty.
  static constexpr std::string_view kFinsDeLigne[] = {
      std::string_view("\0", 1), "\n", "\v", "\f", "\r", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"};
  for (const std::string_view fin : kFinsDeLigne) {
    if (octets == fin) return false;
  }
  return true;
}

bool LireMasque(const std::string& texte, std::uint32_t& masque) {
  std::int64_t valeur = 0;
  const char* fin = texte.data() + texte.size();
  const auto [ptr, erreur] = std::from_chars(texte.data(), fin, valeur);
  // from_chars stops at the first character it cannot use, so ptr must have reached the end: "12x"
  // reads as 12 but is refused. A number too large for 64 bits comes back as an error.
  if (texte.empty() || erreur != std::errc{} || ptr != fin) return false;
  if (valeur < kMasqueMin || valeur > kMasqueMax) return false;
  // a negative value stands for its 32-bit two's complement, so -1 ticks every item
  masque = static_cast<std::uint32_t>(valeur);
  return true;
}

namespace {

// The options, in the order that the help lists them.
enum EOption : std::size_t {
  kAide,
  kVersion,
  kRecursif,
  kSeparateur,
  kMasque,
  kListeItems,
  kFormat,
  kSortie,
  kListe,
  kNul,
  kFils,
  kRecents
};
// Indexed by EOption, as are the results of LireArguments: an option added or moved here must be
// added or moved at the same place in the enum. The entries marked true take a value.
const TOptionDeclaree kOptions[] = {
    {{"h", "help"}},        {{"v", "V", "version"}}, {{"r", "recursive"}},    {{"s", "separator"}, true},
    {{"m", "mask"}, true},  {{"list-items"}},        {{"f", "format"}, true}, {{"o", "output"}, true},
    {{"files-from"}, true}, {{"0", "null"}},         {{"j", "jobs"}, true},   {{"e", "recent-formats"}},
};

// The formats, the default separator and the count of 27 items are written out by hand, so a
// change to any of them has to be repeated in this text.
constexpr const char* kAideTexte =
    "Utilisation : kolvo-report [options] [CHEMIN...]\n"
    "Liste les images des dossiers et les fichiers d'images nommés, et écrit le tableau de\n"
    "leurs méta-données EXIF et IPTC.\n"
    "\n"
    "Options :\n"
    "  -h, --help              Affiche cette aide.\n"
    "  -v, -V, --version       Affiche la version.\n"
    "  -r, --recursive         Lit aussi les sous-dossiers.\n"
    "  -s, --separator <C>     Séparateur des champs : un caractère, ou rien (par\n"
    "                          défaut |).\n"
    "  -m, --mask <NOMS>       Items à écrire : leurs libellés ou alias séparés par\n"
    "                          des virgules, exif, iptc, ou le masque où le bit i\n"
    "                          choisit l'item i (par défaut les 27).\n"
    "  --list-items            Liste les items : bit, libellé et alias.\n"
    "  -f, --format <FORMAT>   raw (par défaut), text, rtf, csv ou json.\n"
    "  -o, --output <FICHIER>  Écrit dans FICHIER au lieu de la sortie standard (- :\n"
    "                          la sortie standard).\n"
    "  --files-from <LISTE>    Lit aussi les chemins dans LISTE, un par ligne (- :\n"
    "                          l'entrée standard).\n"
    "  -0, --null              Les chemins de LISTE finissent par NUL, non par un\n"
    "                          saut de ligne.\n"
    "  -j, --jobs <N>          Nombre de fils de lecture des images.\n"
    "  -e, --recent-formats    Formats récents : liste et lit aussi les TIFF, DNG,\n"
    "                          ARW, SR2, NRW, RW2, RWL, SRW, ERF, 3FR, DCR, KDC, IIQ,\n"
    "                          HEIC, HEIF, HIF, AVIF, CR3, WEBP, JXL et les films\n"
    "                          MOV, MP4, M4V et 3GP, l'EXIF des PNG, et les\n"
    "                          légendes XMP (dans le fichier ou en NOM.xmp à côté)\n"
    "                          des images sans IPTC.\n"
    "\n"
    "Arguments :\n"
    "  CHEMIN                  Un dossier d'images, un fichier d'image, ou - : une\n"
    "                          image lue sur l'entrée standard.\n";

// Each reader below returns what is wrong with its options, or nothing.
using Erreur = std::optional<std::string>;

Erreur LireChemins(const TArgumentsLus& lus, TOptionsCommande& options) {
  options.chemins = lus.autres;
  if (lus.Presente(kListe)) {
    options.fichierListe = lus.Valeur(kListe);
    // Refusing an empty name here lets an empty fichierListe mean "no list given" in the two tests
    // below.
    if (options.fichierListe.empty()) return "Le nom de la LISTE est vide.";
  }
  options.listeNul = lus.Presente(kNul);
  if (options.listeNul && options.fichierListe.empty()) return "-0 va avec --files-from.";
  if (options.chemins.empty() && options.fichierListe.empty()) return "Il faut au moins un CHEMIN, ou --files-from.";
  return std::nullopt;
}

// A -m value given as a number rather than as names: digits, after a minus sign or not.
bool EstEntier(std::string_view texte) {
  if (texte.starts_with('-')) texte.remove_prefix(1);
  // A lone "-" is no number, nor is "+5": both go on to be looked up as item names.
  return !texte.empty() && texte.find_first_not_of("0123456789") == std::string_view::npos;
}

// Names match exactly, case included; sortie is left untouched when none does.
bool LireFormat(std::string_view format, FormatSortie& sortie) {
  static constexpr std::pair<std::string_view, FormatSortie> kFormats[] = {{"raw", FormatSortie::kBrut},
                                                                           {"text", FormatSortie::kTexte},
                                                                           {"rtf", FormatSortie::kRTF},
                                                                           {"csv", FormatSortie::kCSV},
                                                                           {"json", FormatSortie::kJSON}};
  const auto trouve = std::ranges::find(kFormats, format, &std::pair<std::string_view, FormatSortie>::first);
  if (trouve == std::end(kFormats)) return false;
  sortie = trouve->second;
  return true;
}

Erreur LireMasqueOuItems(const std::string& valeur, std::uint32_t& masque) {
  // A value that looks like an integer is never tried as a name, so 4294967296 gets the message
  // about the range.
  if (EstEntier(valeur)) {
    if (!LireMasque(valeur, masque)) return "Le masque est un entier de -2147483648 à 4294967295.";
    return std::nullopt;
  }
  std::bitset<kNbItems> items;
  std::string inconnu;
  if (!ItemsNommes(valeur, items, inconnu)) {
    return "Item inconnu : « " + VersUtf8(inconnu) + " » (kolvo-report --list-items les liste).";
  }
  masque = static_cast<std::uint32_t>(MasqueDesItems(items));
  return std::nullopt;
}

Erreur LireMiseEnForme(const TArgumentsLus& lus, TOptionsCommande& options) {
  if (lus.Presente(kSeparateur)) {
    options.separateur = lus.Valeur(kSeparateur);
    // An empty separator is allowed, but EstSeparateurAdmis refuses it, so it has to be let
    // through before the call.
    if (!options.separateur.empty() && !EstSeparateurAdmis(options.separateur)) {
      return "Le séparateur est un seul caractère UTF-8, ni un saut de ligne ni NUL, ou rien.";
    }
  }
  if (lus.Presente(kMasque)) {
    // Without -m, the mask keeps the value that TOptionsCommande starts with; the same goes for
    // the separator and the format.
    if (Erreur e = LireMasqueOuItems(lus.Valeur(kMasque), options.masque)) return e;
  }
  if (lus.Presente(kFormat) && !LireFormat(lus.Valeur(kFormat), options.format)) {
    return "Le format est raw, text, rtf, csv ou json.";
  }
  return std::nullopt;
}

// A count of threads: decimal digits after a sign or not, blanks around them allowed.
std::optional<int> LireEntier(std::string_view texte) {
  constexpr std::string_view kBlancs = " \t\n\v\f\r";
  // When the text is all blanks, the search gives npos and min brings it back to the size, so
  // everything is removed.
  texte.remove_prefix(std::min(texte.find_first_not_of(kBlancs), texte.size()));
  // On an empty text npos + 1 wraps to 0, so nothing is left to remove. For "8 ", the last digit
  // is at 0 and one character goes.
  texte.remove_suffix(texte.size() - std::min(texte.find_last_not_of(kBlancs) + 1, texte.size()));
  // from_chars takes a minus sign but no plus, so "+8" needs its sign removed to read as 8.
  if (texte.starts_with('+')) texte.remove_prefix(1);
  int valeur = 0;
  const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
  if (texte.empty() || erreur != std::errc{} || fin != texte.data() + texte.size()) return std::nullopt;
  return valeur;
}

Erreur LireSortieEtFils(const TArgumentsLus& lus, TOptionsCommande& options, int nbFilsParDefaut) {
  if (lus.Presente(kSortie)) {
    options.fichierSortie = lus.Valeur(kSortie);
    if (options.fichierSortie.empty()) return "Le nom du FICHIER est vide.";
    // Standard output is held as an empty name, which VerifierSortie also tests. The empty value
    // is refused before this line, so that -o "" is not taken for "-".
    if (options.fichierSortie == "-") options.fichierSortie.clear();
  }
  options.nbFils = nbFilsParDefaut;
  if (lus.Presente(kFils)) {
    const std::optional<int> n = LireEntier(lus.Valeur(kFils));
    // The range applies to the value of -j; the default passed by the caller is used as it is.
    if (!n || *n < 1 || *n > kNbFilsMax) return "Le nombre de fils va de 1 à " + std::to_string(kNbFilsMax) + ".";
    options.nbFils = *n;
  }
  return std::nullopt;
}

// Counts the bytes that do not continue a sequence: "é" is two bytes but one character.
std::size_t NbCaracteres(std::string_view utf8) {
  return static_cast<std::size_t>(
      std::ranges::count_if(utf8, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::string TableItems() {
  // the labels' widths counted in characters, so that the aliases line up
  std::size_t largeur = 0;
  for (const std::string_view libelle : LibellesMD) largeur = std::max(largeur, NbCaracteres(libelle));
  std::string table;
  for (int i = 0; i < kNbItems; ++i) {
    const std::string_view libelle = LibellesMD[static_cast<std::size_t>(i)];
    // Numbers below 10 get a blank in front to line up with those of two digits.
    if (i < 10) table += ' ';
    table += std::to_string(i) + "  ";
    table += libelle;
    // Pads to the widest label plus two blanks: with a width of 20, a label of 5 characters gets
    // 17.
    table.append(largeur - NbCaracteres(libelle) + 2, ' ');
    table += AliasItems[static_cast<std::size_t>(i)];
    table += '\n';
  }
  return table;
}

TAnalyseCommande AnalyserCommande(int argc, const char* const* argv, int nbFilsParDefaut) {
  // The program's name is skipped. Taking at least one element keeps subspan(1) valid when argc is
  // 0, and the list of words is then empty.
  const TArgumentsLus lus =
      LireArguments(kOptions, std::span(argv, static_cast<std::size_t>(std::max(argc, 1))).subspan(1));
  TAnalyseCommande analyse;
  // Sets the action and the message on the shared analyse and returns a copy, so each check can
  // end with one return.
  const auto erreur = [&analyse](std::string message) {
    analyse.action = TAnalyseCommande::Action::kErreur;
    analyse.texte = std::move(message);
    return analyse;
  };
  // A fault in the words wins even over --help. After it, help comes before the item list and the
  // version, whatever their order on the command line, and none of the three needs a CHEMIN.
  if (!lus.erreur.empty()) return erreur(lus.erreur);
  if (lus.Presente(kAide)) {
    analyse.action = TAnalyseCommande::Action::kAide;
    analyse.texte = kAideTexte;
    return analyse;
  }
  if (lus.Presente(kListeItems)) {
    analyse.action = TAnalyseCommande::Action::kListeItems;
    analyse.texte = TableItems();
    return analyse;
  }
  if (lus.Presente(kVersion)) {
    analyse.action = TAnalyseCommande::Action::kVersion;
    analyse.texte = "kolvo-report " + std::string(kVersionKolvo) + "\n";
    return analyse;
  }

  TOptionsCommande& options = analyse.options;
  // The paths are checked first, so a command with no path and a bad format is told about the
  // path.
  if (Erreur e = LireChemins(lus, options)) return erreur(*e);
  options.recursif = lus.Presente(kRecursif);
  options.formatsRecents = lus.Presente(kRecents);
  if (Erreur e = LireMiseEnForme(lus, options)) return erreur(*e);
  if (Erreur e = LireSortieEtFils(lus, options, nbFilsParDefaut)) return erreur(*e);
  // The action keeps its initial value here, as no branch above has set it.
  return analyse;
}
