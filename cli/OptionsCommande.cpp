#include "OptionsCommande.h"

#include <algorithm>
#include <bitset>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include "Version.h"
#include "metadata/Texte.h"
#include "report/ChoixItems.h"
#include "report/NomsItems.h"

namespace {

constexpr std::int64_t kMasqueMin = -2147483648LL;
constexpr std::int64_t kMasqueMax = 4294967295LL;
constexpr int kNbFilsMax = 64;

// Each byte becomes the character of the same code, so that no byte is lost on the way
// through the parser, whether or not the argument is UTF-8; option names are ASCII.
QString DepuisOctets(const char* octets) { return QString::fromLatin1(octets); }
std::string VersOctets(const QString& texte) { return texte.toLatin1().toStdString(); }

std::string Utf8(const QString& texte) { return texte.toUtf8().toStdString(); }

}  // namespace

bool EstSeparateurAdmis(const std::string& octets) {
  if (octets.empty() || octets.size() > 4 || !EstUtf8Strict(octets)) return false;
  // a single sequence: only its first byte is a leading byte
  for (std::size_t i = 1; i < octets.size(); ++i) {
    if ((static_cast<unsigned char>(octets[i]) & 0xC0) != 0x80) return false;
  }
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
  if (texte.empty() || erreur != std::errc{} || ptr != fin) return false;
  if (valeur < kMasqueMin || valeur > kMasqueMax) return false;
  // a negative value stands for its 32-bit two's complement, so -1 ticks every item
  masque = static_cast<std::uint32_t>(valeur);
  return true;
}

namespace {

struct TOptionsDeclarees {
  QCommandLineOption aide, version, recursif, separateur, masque, listeItems, format, sortie, liste, nul, fils, recents;
};

TOptionsDeclarees DeclarerOptions(QCommandLineParser& parseur) {
  parseur.setApplicationDescription(QString::fromUtf8(
      "Liste les images des dossiers et les fichiers d'images nommés, et écrit le tableau de\n"
      "leurs méta-données EXIF et IPTC."));
  TOptionsDeclarees opt{
      QCommandLineOption({"h", "help"}, QString::fromUtf8("Affiche cette aide.")),
      QCommandLineOption({"v", "V", "version"}, QString::fromUtf8("Affiche la version.")),
      QCommandLineOption({"r", "recursive"}, QString::fromUtf8("Lit aussi les sous-dossiers.")),
      QCommandLineOption({"s", "separator"},
                         QString::fromUtf8("Séparateur des champs : un caractère, ou rien (par défaut |)."), "C"),
      QCommandLineOption({"m", "mask"},
                         QString::fromUtf8("Items à écrire : leurs libellés ou alias séparés par des virgules, exif, "
                                           "iptc, ou le masque où le bit i choisit l'item i (par défaut les 27)."),
                         "NOMS"),
      QCommandLineOption("list-items", QString::fromUtf8("Liste les items : bit, libellé et alias.")),
      QCommandLineOption({"f", "format"}, QString::fromUtf8("raw (par défaut), text, rtf, csv ou json."), "FORMAT"),
      QCommandLineOption(
          {"o", "output"},
          QString::fromUtf8("Écrit dans FICHIER au lieu de la sortie standard (- : la sortie standard)."), "FICHIER"),
      QCommandLineOption("files-from",
                         QString::fromUtf8("Lit aussi les chemins dans LISTE, un par ligne (- : l'entrée standard)."),
                         "LISTE"),
      QCommandLineOption({"0", "null"},
                         QString::fromUtf8("Les chemins de LISTE finissent par NUL, non par un saut de ligne.")),
      QCommandLineOption({"j", "jobs"}, QString::fromUtf8("Nombre de fils de lecture des images."), "N"),
      QCommandLineOption(
          {"e", "recent-formats"},
          QString::fromUtf8("Formats récents : liste et lit aussi les TIFF, DNG, ARW, SR2, NRW, RW2, RWL, SRW, ERF, "
                            "3FR, DCR, KDC, IIQ, HEIC, HEIF, HIF, AVIF, CR3, WEBP et JXL, l'EXIF des PNG, et les "
                            "légendes XMP (dans le fichier ou en NOM.xmp à côté) des images sans IPTC.")),
  };
  parseur.addOptions({opt.aide, opt.version, opt.recursif, opt.separateur, opt.masque, opt.listeItems, opt.format,
                      opt.sortie, opt.liste, opt.nul, opt.fils, opt.recents});
  parseur.addPositionalArgument("CHEMIN",
                                QString::fromUtf8("Un dossier d'images, un fichier d'image, ou - : une image lue "
                                                  "sur l'entrée standard."),
                                QString::fromUtf8("[CHEMIN...]"));
  return opt;
}

// Each reader below returns what is wrong with its options, or nothing.
using Erreur = std::optional<QString>;

Erreur LireChemins(const QCommandLineParser& parseur, const TOptionsDeclarees& opt, TOptionsCommande& options) {
  for (const QString& chemin : parseur.positionalArguments()) options.chemins.push_back(VersOctets(chemin));
  if (parseur.isSet(opt.liste)) {
    options.fichierListe = VersOctets(parseur.value(opt.liste));
    if (options.fichierListe.empty()) return QString::fromUtf8("Le nom de la LISTE est vide.");
  }
  options.listeNul = parseur.isSet(opt.nul);
  if (options.listeNul && options.fichierListe.empty()) return QString::fromUtf8("-0 va avec --files-from.");
  if (options.chemins.empty() && options.fichierListe.empty()) {
    return QString::fromUtf8("Il faut au moins un CHEMIN, ou --files-from.");
  }
  return std::nullopt;
}

// A -m value given as a number rather than as names: digits, after a minus sign or not.
bool EstEntier(std::string_view texte) {
  if (texte.starts_with('-')) texte.remove_prefix(1);
  return !texte.empty() && texte.find_first_not_of("0123456789") == std::string_view::npos;
}

bool LireFormat(const QString& format, FormatSortie& sortie) {
  if (format == "raw") {
    sortie = FormatSortie::kBrut;
  } else if (format == "text") {
    sortie = FormatSortie::kTexte;
  } else if (format == "rtf") {
    sortie = FormatSortie::kRTF;
  } else if (format == "csv") {
    sortie = FormatSortie::kCSV;
  } else if (format == "json") {
    sortie = FormatSortie::kJSON;
  } else {
    return false;
  }
  return true;
}

Erreur LireMiseEnForme(const QCommandLineParser& parseur, const TOptionsDeclarees& opt, TOptionsCommande& options) {
  if (parseur.isSet(opt.separateur)) {
    options.separateur = VersOctets(parseur.value(opt.separateur));
    if (!options.separateur.empty() && !EstSeparateurAdmis(options.separateur)) {
      return QString::fromUtf8("Le séparateur est un seul caractère UTF-8, ni un saut de ligne ni NUL, ou rien.");
    }
  }
  if (parseur.isSet(opt.masque)) {
    const std::string valeur = VersOctets(parseur.value(opt.masque));
    if (EstEntier(valeur)) {
      if (!LireMasque(valeur, options.masque)) {
        return QString::fromUtf8("Le masque est un entier de -2147483648 à 4294967295.");
      }
    } else {
      std::bitset<kNbItems> items;
      std::string inconnu;
      if (!ItemsNommes(valeur, items, inconnu)) {
        return QString::fromUtf8("Item inconnu : « %1 » (kolvo-report --list-items les liste).")
            .arg(QString::fromStdString(VersUtf8(inconnu)));
      }
      options.masque = static_cast<std::uint32_t>(MasqueDesItems(items));
    }
  }
  if (parseur.isSet(opt.format) && !LireFormat(parseur.value(opt.format), options.format)) {
    return QString::fromUtf8("Le format est raw, text, rtf, csv ou json.");
  }
  return std::nullopt;
}

Erreur LireSortieEtFils(const QCommandLineParser& parseur, const TOptionsDeclarees& opt, TOptionsCommande& options,
                        int nbFilsParDefaut) {
  if (parseur.isSet(opt.sortie)) {
    options.fichierSortie = VersOctets(parseur.value(opt.sortie));
    if (options.fichierSortie.empty()) return QString::fromUtf8("Le nom du FICHIER est vide.");
    if (options.fichierSortie == "-") options.fichierSortie.clear();
  }
  options.nbFils = nbFilsParDefaut;
  if (parseur.isSet(opt.fils)) {
    bool ok = false;
    const int n = parseur.value(opt.fils).toInt(&ok);
    if (!ok || n < 1 || n > kNbFilsMax) return QString::fromUtf8("Le nombre de fils va de 1 à %1.").arg(kNbFilsMax);
    options.nbFils = n;
  }
  return std::nullopt;
}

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
    if (i < 10) table += ' ';
    table += std::to_string(i) + "  ";
    table += libelle;
    table.append(largeur - NbCaracteres(libelle) + 2, ' ');
    table += AliasItems[static_cast<std::size_t>(i)];
    table += '\n';
  }
  return table;
}

TAnalyseCommande AnalyserCommande(int argc, const char* const* argv, int nbFilsParDefaut) {
  QCommandLineParser parseur;
  const TOptionsDeclarees opt = DeclarerOptions(parseur);

  TAnalyseCommande analyse;
  const auto erreur = [&analyse](const QString& message) {
    analyse.action = TAnalyseCommande::Action::kErreur;
    analyse.texte = Utf8(message);
    return analyse;
  };

  QStringList arguments;
  arguments << QStringLiteral("kolvo-report");
  for (int i = 1; i < argc; ++i) arguments << DepuisOctets(argv[i]);
  if (!parseur.parse(arguments)) return erreur(parseur.errorText());
  if (parseur.isSet(opt.aide)) {
    analyse.action = TAnalyseCommande::Action::kAide;
    analyse.texte = Utf8(parseur.helpText());
    return analyse;
  }
  if (parseur.isSet(opt.listeItems)) {
    analyse.action = TAnalyseCommande::Action::kListeItems;
    analyse.texte = TableItems();
    return analyse;
  }
  if (parseur.isSet(opt.version)) {
    analyse.action = TAnalyseCommande::Action::kVersion;
    analyse.texte = "kolvo-report " + std::string(kVersionKolvo) + "\n";
    return analyse;
  }

  TOptionsCommande& options = analyse.options;
  if (const Erreur e = LireChemins(parseur, opt, options)) return erreur(*e);
  options.recursif = parseur.isSet(opt.recursif);
  options.formatsRecents = parseur.isSet(opt.recents);
  if (const Erreur e = LireMiseEnForme(parseur, opt, options)) return erreur(*e);
  if (const Erreur e = LireSortieEtFils(parseur, opt, options, nbFilsParDefaut)) return erreur(*e);
  return analyse;
}
