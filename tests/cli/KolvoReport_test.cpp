#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QString>
#include <QStringList>
#include <csignal>

#include "Conteneurs.h"
#include "Corpus.h"
#include "DossierTemporaire.h"
#include "Iptc.h"
#include "JpegMetadonnees.h"
#include "Octets.h"
#include "Tiff.h"
#include "UtilisateurOrdinaire.h"
#include "metadata/Texte.h"

extern char** environ;

namespace {

struct Resultat {
  int code = -1;
  std::string sortie;
  std::string erreurs;
};

// Where the program's standard output goes: a pipe read by the test, nowhere (closed), or
// a file opened for writing.
struct SortieLancement {
  enum class Type { kTube, kFermee, kFichier } type = Type::kTube;
  std::string fichier;
  std::string entree;         // given on the standard input when not empty (at most a pipe's size)
  std::string fichierEntree;  // opened as the standard input when not empty
};

// Runs kolvo-report with these arguments, bytes as given, in a folder of choice, with
// extra environment variables (NAME=value) over the test's own.
Resultat Lancer(const std::vector<std::string>& arguments, const std::string& dossierCourant = {},
                const std::vector<std::string>& environnement = {"LC_ALL=fr_FR.UTF-8"},
                const SortieLancement& vers = {}) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  for (const std::string& v : environnement) {
    const std::string nom = v.substr(0, v.find('=') + 1);
    std::erase_if(env, [&](const std::string& e) { return e.rfind(nom, 0) == 0; });
    env.push_back(v);
  }
  std::vector<std::string> args = {KOLVO_REPORT};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  int sortie[2];
  int erreurs[2];
  int entree[2] = {-1, -1};
  if (::pipe(sortie) != 0 || ::pipe(erreurs) != 0) return {};
  if (!vers.entree.empty() && ::pipe(entree) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!vers.fichierEntree.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, vers.fichierEntree.c_str(), O_RDONLY, 0);
  }
  if (entree[0] >= 0) {
    posix_spawn_file_actions_adddup2(&actions, entree[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, entree[0]);
    posix_spawn_file_actions_addclose(&actions, entree[1]);
  }
  switch (vers.type) {
    case SortieLancement::Type::kTube: posix_spawn_file_actions_adddup2(&actions, sortie[1], STDOUT_FILENO); break;
    case SortieLancement::Type::kFermee: posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO); break;
    case SortieLancement::Type::kFichier:
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, vers.fichier.c_str(), O_WRONLY, 0);
      break;
  }
  posix_spawn_file_actions_addclose(&actions, sortie[1]);
  posix_spawn_file_actions_adddup2(&actions, erreurs[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, sortie[0]);
  posix_spawn_file_actions_addclose(&actions, erreurs[0]);
  if (!dossierCourant.empty()) posix_spawn_file_actions_addchdir_np(&actions, dossierCourant.c_str());
  pid_t pid = 0;
  const int lance = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(sortie[1]);
  ::close(erreurs[1]);
  if (entree[0] >= 0) {
    ::close(entree[0]);
    if (lance == 0) {
      const ssize_t ecrits = ::write(entree[1], vers.entree.data(), vers.entree.size());
      EXPECT_EQ(ecrits, static_cast<ssize_t>(vers.entree.size()));
    }
    ::close(entree[1]);
  }
  Resultat r;
  if (lance == 0) {
    pollfd fds[2] = {{sortie[0], POLLIN, 0}, {erreurs[0], POLLIN, 0}};
    std::string* cibles[2] = {&r.sortie, &r.erreurs};
    int ouverts = 2;
    while (ouverts > 0 && ::poll(fds, 2, -1) >= 0) {
      for (int i = 0; i < 2; ++i) {
        if (fds[i].fd < 0 || fds[i].revents == 0) continue;
        char tampon[65536];
        const ssize_t n = ::read(fds[i].fd, tampon, sizeof tampon);
        if (n > 0) {
          cibles[i]->append(tampon, static_cast<std::size_t>(n));
        } else {
          fds[i].fd = -1;
          --ouverts;
        }
      }
    }
    int etat = 0;
    ::waitpid(pid, &etat, 0);
    r.code = WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + WTERMSIG(etat);
  }
  ::close(sortie[0]);
  ::close(erreurs[0]);
  return r;
}

std::vector<std::string> Lignes(const std::string& texte) {
  std::vector<std::string> lignes;
  std::istringstream flux(texte);
  for (std::string l; std::getline(flux, l);) lignes.push_back(l);
  return lignes;
}

constexpr std::uint32_t kAppareil = 1u << 0;
constexpr std::uint32_t kLegendeTitre = 1u << 13;
constexpr std::uint32_t kMotsCles = 1u << 17;
constexpr std::uint32_t kCategorieSuppl = 1u << 19;

// The JSON output read back by Qt's parser: an array of objects.
QJsonArray LireJSON(const std::string& texte) {
  QJsonParseError erreur{};
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(texte), &erreur);
  EXPECT_EQ(erreur.error, QJsonParseError::NoError) << erreur.errorString().toStdString() << '\n' << texte;
  EXPECT_TRUE(document.isArray()) << texte;
  return document.array();
}

// The raw view's rows, split on a separator that no value holds; the empty field after the
// last separator is left out.
std::vector<std::vector<std::string>> ChampsBruts(const std::string& sortie, char separateur) {
  std::vector<std::vector<std::string>> lignes;
  for (const std::string& ligne : Lignes(sortie)) {
    std::vector<std::string> champs;
    std::size_t debut = 0;
    for (std::size_t fin; (fin = ligne.find(separateur, debut)) != std::string::npos; debut = fin + 1) {
      champs.push_back(ligne.substr(debut, fin - debut));
    }
    lignes.push_back(std::move(champs));
  }
  return lignes;
}

QString Texte(const std::string& octets) { return QString::fromStdString(VersUtf8(octets)); }

}  // namespace

TEST(KolvoReport, ArgumentsInvalides_Usage) {
  DossierTemporaire d;
  const std::string D = d.Dossier();
  const std::vector<std::vector<std::string>> cas = {
      {},
      {"-0", D},
      {"--files-from", "", D},
      {"-s", "ab", D},
      {"-s", "\xC3\xA9\xC3\xA9", D},
      // a separator that ends a line, or that is not UTF-8
      {"-s", "\n", D},
      {"-s", "\r", D},
      {"-s", "\v", D},
      {"-s", "\xC2\x85", D},
      {"-s", "\xE2\x80\xA8", D},
      {"-s", "\xFF", D},
      {"-s", "\xA4", D},
      {"-s", "\xC3", D},
      {"-s", "\xED\xA0\x80", D},
      {"-m", "4294967296", D},
      {"-m", "-2147483649", D},
      {"-m", "12x", D},
      {"-m", "", D},
      {"-m", " 1", D},
      {"-f", "xml", D},
      {"-o", "", D},
      {"--bogus", D},
      {"-j", "0", D},
      {D, "-s"},
  };
  for (const std::vector<std::string>& args : cas) {
    std::string trace;
    for (const std::string& a : args) trace += "[" + a + "] ";
    SCOPED_TRACE(trace);
    const Resultat r = Lancer(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.sortie.empty());
    EXPECT_NE(r.erreurs.find("kolvo-report --help"), std::string::npos) << r.erreurs;
  }
}

TEST(KolvoReport, AideEtVersion_SurLaSortieStandard) {
  const Resultat aide = Lancer({"--help"});
  EXPECT_EQ(aide.code, 0);
  // started from its full path, it still names itself as its users type it
  const std::vector<std::string> lignes = Lignes(aide.sortie);
  ASSERT_FALSE(lignes.empty());
  EXPECT_NE(lignes.front().find(" kolvo-report [options]"), std::string::npos) << lignes.front();
  EXPECT_EQ(aide.sortie.find(KOLVO_REPORT), std::string::npos);
  EXPECT_NE(aide.sortie.find("--separator"), std::string::npos);
  EXPECT_TRUE(aide.erreurs.empty());
  for (const char* option : {"--version", "-v", "-V"}) {
    const Resultat version = Lancer({option});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.sortie, "kolvo-report 1.00\n") << option;
  }
}

// The syntax the command's users write: letters joined, values glued or after "=", long
// names with "=" or a second word, the last of two values, "--" before paths; and each fault
// of syntax named as it was written.
TEST(KolvoReport, SyntaxeDesOptions) {
  DossierTemporaire d;
  d.Ecrire("a.jpg", JpegMetadonnees("Modele"));
  const std::string D = d.Dossier();
  const std::string attendu = Lancer({"-m", "camera", "-s", ";", D}).sortie;
  ASSERT_NE(attendu.find(";Modele;"), std::string::npos) << attendu;
  const std::vector<std::vector<std::string>> memes = {
      {"-mcamera", "-s;", D},
      {"-m=camera", "-s=;", D},
      {"--mask=camera", "--separator=;", D},
      {"--mask", "camera", "-s", ";", D},
      {"-rs;", "-m", "camera", D},
      {D, "-m", "camera", "-s", ";"},
      {"-s", "|", "-s", ";", "-m", "1", "-m", "camera", D},
      {"-rej1", "-s;", "-m", "camera", D},
      {"--m", "camera", "--s=;", D},
  };
  for (const std::vector<std::string>& args : memes) {
    const Resultat r = Lancer(args);
    EXPECT_EQ(r.code, 0) << args.front() << ' ' << r.erreurs;
    EXPECT_EQ(r.sortie, attendu) << args.front();
  }
  // an empty value after "=" is a value: no separator, and the path stays a path
  const Resultat vide = Lancer({"--separator=", "-m", "camera", D});
  EXPECT_EQ(vide.code, 0) << vide.erreurs;
  EXPECT_NE(vide.sortie.find(D + "a.jpgModele\n"), std::string::npos) << vide.sortie;
  struct Cas {
    std::vector<std::string> args;
    std::string message;
  };
  const Cas fautes[] = {
      {{"-x", D}, "Option inconnue \"x\"."},
      {{"-x", "-y", D}, "Options inconnues : x, y."},
      {{"-help"}, "Options inconnues : l, p."},
      {{"--\xE9", D}, "Option inconnue \"\xC3\xA9\"."},
      {{"-s"}, "Valeur manquante après \"-s\"."},
      {{"-rs"}, "Valeur manquante après \"-rs\"."},
      {{D, "--separator"}, "Valeur manquante après \"--separator\"."},
      {{"--recursive=1", D}, "Valeur inattendue après \"--recursive\"."},
      {{"-r=1", D}, "Valeur inattendue après \"-r\"."},
      {{"-xr=1", D}, "Valeur inattendue après \"-xr\"."},
      {{"-j", " 2x", D}, "Le nombre de fils va de 1 à 64."},
  };
  for (const Cas& c : fautes) {
    const Resultat r = Lancer(c.args);
    EXPECT_EQ(r.code, 2) << c.message;
    EXPECT_EQ(Lignes(r.erreurs).front(), "kolvo-report: " + c.message);
  }
  // "--" ends the options, "-" alone is the standard input, and -j takes blanks and a sign
  EXPECT_NE(Lancer({"--", "-x"}).erreurs.find("kolvo-report: -x : "), std::string::npos);
  EXPECT_EQ(Lancer({"-j", " +2 ", "-m", "camera", "-s", ";", D}).sortie, attendu);
}

// The short usage printed with a usage error names every option that the help lists.
TEST(KolvoReport, UsageCourte_ToutesLesOptions) {
  const Resultat aide = Lancer({"--help"});
  const Resultat erreur = Lancer({"--bogus"});
  ASSERT_EQ(erreur.code, 2);
  const std::string usage = erreur.erreurs.substr(erreur.erreurs.find('\n') + 1);
  int options = 0;
  for (const std::string& ligne : Lignes(aide.sortie)) {
    // "  -s, --separator <C>  ..."
    if (ligne.rfind("  -", 0) != 0 || ligne.size() < 4) continue;
    const std::string courte = ligne.substr(2, 2);
    if (courte == "-h" || courte == "-v") continue;
    ++options;
    EXPECT_NE(usage.find("[" + courte), std::string::npos) << courte << " is missing from\n" << usage;
  }
  EXPECT_GE(options, 6);
}

// The system's own reason, not a stand-in, when the standard output cannot be written.
TEST(KolvoReport, SortieStandardImpossible_RaisonDuSysteme) {
  DossierTemporaire d;
  d.Ecrire("a.jpg", JpegMetadonnees("Modele"));
  struct Cas {
    SortieLancement vers;
    std::string raison;
  };
  const Cas cas[] = {
      {{SortieLancement::Type::kFermee, {}, {}, {}}, "Mauvais descripteur de fichier"},
      {{SortieLancement::Type::kFichier, "/dev/full", {}, {}}, "Aucun espace disponible sur le périphérique"},
  };
  for (const Cas& c : cas) {
    const Resultat r = Lancer({d.Dossier()}, {}, {"LC_ALL=fr_FR.UTF-8"}, c.vers);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.erreurs, "kolvo-report: sortie standard : " + c.raison + "\n");
  }
}

TEST(KolvoReport, FormatsRecents_ListesEtLusAvecLOption) {
  DossierTemporaire d;
  Tiff tiff(tiff::kMotorola);
  tiff.Ascii(tiff::kTagModel, "Modele R");
  d.Ecrire("a.jpg", JpegMetadonnees("Modele A"));
  d.Ecrire("b.HEIC", Heif(ItemExifHeif(tiff.Construire())));
  d.Ecrire("c.dng", tiff.Construire());
  d.Ecrire("d.webp", WebP({Chunk("EXIF", tiff.Construire())}));
  d.Ecrire("e.png", Png({ChunkPng("eXIf", tiff.Construire())}));
  d.Ecrire("f.txt", "x");
  d.Ecrire("f.xmp", PaquetXmp("<photoshop:City>Nice</photoshop:City>"));
  d.Ecrire("f.jxl", Jxl({}));
  const std::string masque = std::to_string(1 | 1 << 24);
  const std::string sans = "Chemin|Image|Appareil|Origine, ville|\n" + d.Dossier() + "|a.jpg|Modele A||\n";
  EXPECT_EQ(Lancer({"-m", masque, d.Dossier()}).sortie, sans);
  const std::string avec = "Chemin|Image|Appareil|Origine, ville|\n" + d.Dossier() + "|a.jpg|Modele A||\n" +
                           d.Dossier() + "|b.HEIC|Modele R||\n" + d.Dossier() + "|c.dng|Modele R||\n" + d.Dossier() +
                           "|d.webp|Modele R||\n" + d.Dossier() + "|e.png|Modele R||\n" + d.Dossier() +
                           "|f.jxl||Nice|\n";
  for (const char* option : {"-e", "--recent-formats"}) {
    const Resultat r = Lancer({option, "-m", masque, d.Dossier()});
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, avec) << option;
  }
  EXPECT_NE(Lancer({"--help"}).sortie.find("--recent-formats"), std::string::npos);
}

// A path that does not exist is named, after the program's name, with the system's
// reason; the report of the other paths is written whole, and the status says it.
TEST(KolvoReport, CheminIntrouvable_NommeAvecLaRaison) {
  DossierTemporaire d;
  d.Ecrire("a.jpg", JpegMetadonnees("Modele"));
  for (const std::string& absent : {d.Dossier() + "absent", std::string()}) {
    const Resultat r = Lancer({"-m", "1", absent, d.Dossier()});
    EXPECT_EQ(r.code, 1) << absent;
    EXPECT_EQ(r.erreurs, "kolvo-report: " + absent + " : Aucun fichier ou dossier de ce type\n");
    EXPECT_EQ(r.sortie, "Chemin|Image|Appareil|\n" + d.Dossier() + "|a.jpg|Modele|\n");
  }
}

// Folders and image files in the order given, each folder listed as the window lists it,
// an image file as itself and another file passed over as a folder would; "-o -" is the
// standard output.
TEST(KolvoReport, PlusieursChemins_DansLeurOrdre) {
  DossierTemporaire d;
  d.Ecrire("x/b.jpg", JpegMetadonnees("Modele B"));
  d.Ecrire("x/a.jpg", JpegMetadonnees("Modele A"));
  d.Ecrire("y/c.jpg", JpegMetadonnees("Modele C"));
  d.Ecrire("y/notes.txt", "pas une image");
  const std::string D = d.Dossier();
  const Resultat r = Lancer({"-m", "1", "-o", "-", "y", "x/b.jpg", "x", "y/c.jpg", "y/notes.txt"}, d.Chemin().string());
  EXPECT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(r.sortie, "Chemin|Image|Appareil|\n" + D + "y/|c.jpg|Modele C|\n" + D + "x/|b.jpg|Modele B|\n" + D +
                          "x/|a.jpg|Modele A|\n" + D + "x/|b.jpg|Modele B|\n" + D + "y/|c.jpg|Modele C|\n");
  EXPECT_FALSE(std::filesystem::exists(d.Chemin() / "-"));
}

// find ... -print0 | kolvo-report -0 --files-from -: names with blanks and line breaks
// arrive whole; without -0 a list has one path a line. The list's paths follow the
// arguments.
TEST(KolvoReport, ListeDeChemins_NulOuLignes) {
  DossierTemporaire d;
  d.Ecrire("un dossier/a b.jpg", JpegMetadonnees("Blanc"));
  d.Ecrire("ligne\nbrisee.jpg", JpegMetadonnees("Saut"));
  d.Ecrire("c.jpg", JpegMetadonnees("Modele C"));
  const std::string D = d.Dossier();
  SortieLancement nul;
  nul.entree = std::string("un dossier/a b.jpg\0", 19) + D + "ligne\nbrisee.jpg" + std::string(1, '\0');
  const Resultat r =
      Lancer({"-m", "1", "-0", "--files-from", "-", "c.jpg"}, d.Chemin().string(), {"LC_ALL=fr_FR.UTF-8"}, nul);
  EXPECT_EQ(r.code, 0) << r.erreurs;
  // the raw view shows a line break in a name as a blank
  EXPECT_EQ(r.sortie, "Chemin|Image|Appareil|\n" + D + "|c.jpg|Modele C|\n" + D + "un dossier/|a b.jpg|Blanc|\n" + D +
                          "|ligne brisee.jpg|Saut|\n");
  const Resultat json =
      Lancer({"-f", "json", "-m", "1", "-0", "--files-from", "-"}, d.Chemin().string(), {"LC_ALL=fr_FR.UTF-8"}, nul);
  const QJsonArray objets = LireJSON(json.sortie);
  ASSERT_EQ(objets.size(), 2);
  EXPECT_EQ(objets.at(1).toObject().value("Chemin").toString(), QString::fromStdString(D + "ligne\nbrisee.jpg"));

  const std::string liste = d.Ecrire("liste.txt", "c.jpg\n\nun dossier/a b.jpg\n");
  const Resultat lignes = Lancer({"-m", "1", "--files-from", liste}, d.Chemin().string());
  EXPECT_EQ(lignes.code, 0) << lignes.erreurs;
  EXPECT_EQ(lignes.sortie, "Chemin|Image|Appareil|\n" + D + "|c.jpg|Modele C|\n" + D + "un dossier/|a b.jpg|Blanc|\n");

  const Resultat sansListe = Lancer({"--files-from", D + "absente.txt"});
  EXPECT_EQ(sansListe.code, 1);
  EXPECT_EQ(sansListe.erreurs, "kolvo-report: " + D + "absente.txt : Aucun fichier ou dossier de ce type\n");
  EXPECT_TRUE(sansListe.sortie.empty());
}

TEST(KolvoReport, OptionsAvantOuApresLeDossier_MemeSortie) {
  DossierTemporaire d;
  d.Ecrire("-tiret/a.jpg", JpegMetadonnees("Modele A"));
  const std::string attendu = "Chemin;Image;Appareil;\n" + d.Dossier() + "-tiret/;a.jpg;Modele A;\n";
  const std::vector<std::vector<std::string>> cas = {
      {"-s", ";", "-m", "1", "--", "-tiret"},
      {"-s;", "-m1", "--", "-tiret"},
      {"--separator=;", "--mask", "1", "--", "-tiret"},
      {"./-tiret", "-s", ";", "-m", "1"},
      {"-m", "1", "./-tiret", "-s", ";"},
  };
  for (const std::vector<std::string>& args : cas) {
    const Resultat r = Lancer(args, d.Chemin().string());
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, attendu) << args[0];
  }
}

TEST(KolvoReport, Masque_BitsDesItems) {
  DossierTemporaire d;
  struct Cas {
    std::string masque;
    std::string entete;
  };
  const std::string tous =
      "Chemin|Image|Appareil|Focale|Focale (35 mm)|Vitesse|Diaphragme|Date PDV|ISO|Orientation|"
      "Commentaire|Mode d'Exposition|Mode de Mesure|Balance des Blancs|Flash|Légende, titre|"
      "Légende, texte|Légende, copyright|Legende, auteur|Mots-clés|Catégorie|Catégorie suppl.|"
      "Crédits|Crédits, source|Origine, nom|Origine, date|Origine, ville|Origine, état|"
      "Origine, pays|";
  const Cas cas[] = {
      {"", tous},
      {"134217727", tous},
      {"-1", tous},
      {"4294967295", tous},
      {"0", "Chemin|Image|"},
      {"134217728", "Chemin|Image|"},  // only bits above the items
      {"-2147483648", "Chemin|Image|"},
      {"8193", "Chemin|Image|Appareil|Légende, titre|"},
      {"-134217727", "Chemin|Image|Appareil|"},  // 2^32 - 134217727: bit 0, then bits 27 up
      // names: labels with case and accents as one likes, aliases, groups; in item order
      {"appareil,iso,date-pdv", "Chemin|Image|Appareil|Date PDV|ISO|"},
      {"LÉGENDE-TITRE,Camera", "Chemin|Image|Appareil|Légende, titre|"},
      {"white-balance,supplemental-categories", "Chemin|Image|Balance des Blancs|Catégorie suppl.|"},
      {"exif", tous.substr(0, tous.find("Légende, titre"))},
      {"iptc,camera", "Chemin|Image|Appareil|" + tous.substr(tous.find("Légende, titre"))},
      {"exif,iptc", tous},
  };
  for (const Cas& c : cas) {
    std::vector<std::string> args = {d.Dossier()};
    if (!c.masque.empty()) args = {"-m", c.masque, d.Dossier()};
    const Resultat r = Lancer(args);
    EXPECT_EQ(r.code, 0) << c.masque;
    EXPECT_EQ(r.sortie, c.entete + "\n") << c.masque;
  }
}

// A name that chooses no item is a usage error that names it; nothing is written.
TEST(KolvoReport, Masque_NomInconnuNomme) {
  DossierTemporaire d;
  for (const std::string& noms : {std::string("appareil,objectif"), std::string("12x"), std::string("iso,,date")}) {
    const Resultat r = Lancer({"-m", noms, d.Dossier()});
    EXPECT_EQ(r.code, 2) << noms;
    EXPECT_TRUE(r.sortie.empty()) << noms;
    const std::string nomme = noms == "appareil,objectif" ? "« objectif »" : noms == "12x" ? "« 12x »" : "«  »";
    EXPECT_NE(r.erreurs.find("Item inconnu : " + nomme), std::string::npos) << r.erreurs;
  }
}

// --list-items gives each item's bit, label and alias, and every alias it prints chooses
// the item of that label.
TEST(KolvoReport, ListeDesItems_AliasQuiChoisissentLeurItem) {
  DossierTemporaire d;
  const Resultat liste = Lancer({"--list-items"});
  ASSERT_EQ(liste.code, 0);
  const std::vector<std::string> lignes = Lignes(liste.sortie);
  ASSERT_EQ(lignes.size(), 27u) << liste.sortie;
  EXPECT_EQ(lignes[0].substr(0, 14), " 0  Appareil  ");
  EXPECT_EQ(lignes[16].substr(0, 19), "16  Legende, auteur");
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    std::istringstream champs(lignes[i]);
    std::size_t bit = 99;
    champs >> bit;
    EXPECT_EQ(bit, i) << lignes[i];
    // the label between the bit and the alias, the alias last
    const std::size_t finLibelle = lignes[i].find_last_not_of(' ', lignes[i].rfind(' '));
    const std::string libelle = lignes[i].substr(4, finLibelle - 3);
    const std::string alias = lignes[i].substr(lignes[i].rfind(' ') + 1);
    const Resultat r = Lancer({"-m", alias, d.Dossier()});
    EXPECT_EQ(r.sortie, "Chemin|Image|" + libelle + "|\n") << lignes[i];
  }
}

// "-" is one image read from the standard input, in its place among the paths; its type is
// told by its bytes.
TEST(KolvoReport, EntreeStandard_UneImage) {
  DossierTemporaire d;
  d.Ecrire("a.jpg", JpegMetadonnees("Modele A"));
  const Octets jpeg = JpegMetadonnees("Modele Tube", "Titre");
  SortieLancement vers;
  vers.entree.assign(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
  const Resultat r = Lancer({"-m", "camera,headline", "-", d.Dossier()}, {}, {"LC_ALL=fr_FR.UTF-8"}, vers);
  EXPECT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(r.sortie,
            "Chemin|Image|Appareil|Légende, titre|\n|-|Modele Tube|Titre|\n" + d.Dossier() + "|a.jpg|Modele A||\n");
  const Resultat json = Lancer({"-f", "json", "-m", "camera", "-"}, {}, {"LC_ALL=fr_FR.UTF-8"}, vers);
  EXPECT_EQ(json.sortie, "[\n  {\"Chemin\": \"-\", \"Appareil\": \"Modele Tube\"}\n]\n");

  // what is no image of a known type is an image without metadata, as in a folder
  SortieLancement texte;
  texte.entree = "pas une image";
  const Resultat autre = Lancer({"-f", "json", "-m", "camera", "-"}, {}, {"LC_ALL=fr_FR.UTF-8"}, texte);
  EXPECT_EQ(autre.code, 0);
  EXPECT_EQ(autre.sortie, "[\n  {\"Chemin\": \"-\", \"Appareil\": \"\"}\n]\n");
}

// Past 256 MiB the standard input is refused as a whole, with status 1 and nothing written;
// at exactly the bound it is read. The inputs are sparse files: no disk is used.
TEST(KolvoReport, EntreeStandard_Bornee) {
  DossierTemporaire d;
  constexpr off_t kBorne = off_t{256} * 1024 * 1024;
  for (const off_t taille : {kBorne, kBorne + 1}) {
    const std::string fichier = d.Ecrire("entree", JpegMetadonnees("Modele Gros"));
    ASSERT_EQ(::truncate(fichier.c_str(), taille), 0);
    SortieLancement vers;
    vers.fichierEntree = fichier;
    const Resultat r = Lancer({"-m", "camera", "-"}, {}, {"LC_ALL=fr_FR.UTF-8"}, vers);
    if (taille == kBorne) {
      EXPECT_EQ(r.code, 0) << r.erreurs;
      EXPECT_EQ(r.sortie, "Chemin|Image|Appareil|\n|-|Modele Gros|\n");
    } else {
      EXPECT_EQ(r.code, 1);
      EXPECT_TRUE(r.sortie.empty());
      EXPECT_NE(r.erreurs.find("kolvo-report: entrée standard : l'image dépasse 256 Mio"), std::string::npos)
          << r.erreurs;
    }
  }
  // the standard input cannot give the list and an image both
  SortieLancement liste;
  liste.entree = d.Dossier() + "\n";
  const Resultat r = Lancer({"--files-from", "-", "-"}, {}, {"LC_ALL=fr_FR.UTF-8"}, liste);
  EXPECT_EQ(r.code, 2);
  EXPECT_TRUE(r.sortie.empty());
}

TEST(KolvoReport, ColonneChemin_AbsolueSansResoudreLesLiens) {
  DossierTemporaire d;
  d.Ecrire("x/a.jpg", JpegMetadonnees("Modele A"));
  d.Ecrire("x/sous/b.jpg", JpegMetadonnees("Modele B"));
  std::filesystem::create_directory_symlink(d.Chemin() / "x", d.Chemin() / "lien");
  struct Cas {
    std::vector<std::string> args;
    std::string attendu;
  };
  const std::string D = d.Dossier();
  const Cas cas[] = {
      {{"lien//./"}, D + "lien/|a.jpg|Modele A|\n"},
      {{"x/../x"}, D + "x/|a.jpg|Modele A|\n"},
      {{D + "lien"}, D + "lien/|a.jpg|Modele A|\n"},
      {{"-r", "x"}, D + "x/|a.jpg|Modele A|\n" + D + "x/sous/|b.jpg|Modele B|\n"},
  };
  for (const Cas& c : cas) {
    std::vector<std::string> args = {"-m", "1"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Resultat r = Lancer(args, d.Chemin().string());
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, "Chemin|Image|Appareil|\n" + c.attendu) << c.args.back();
  }
}

TEST(KolvoReport, OctetsDuDossierEtDuSeparateur_TelsQuels) {
  DossierTemporaire d;
  d.Ecrire("caf\xE9/\xE9t\xE9.jpg", JpegMetadonnees("Modele"));
  const std::string dossier = d.Dossier() + "caf\xE9/";
  for (const std::string sep : {"\t", "\xE2\x82\xAC", ""}) {
    const Resultat r = Lancer({"-m", "1", "-s", sep, dossier});
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, "Chemin" + sep + "Image" + sep + "Appareil" + sep + "\n" + dossier + sep + "\xE9t\xE9.jpg" +
                            sep + "Modele" + sep + "\n");
  }
}

TEST(KolvoReport, Formats_TexteRtfCsv) {
  DossierTemporaire d;
  d.Ecrire("a.jpg", JpegMetadonnees("Modele, \"A\"", "=HYPERLINK(\"x\")"));
  const std::string masque = std::to_string(kAppareil | kLegendeTitre);
  const Resultat brut = Lancer({"-m", masque, d.Dossier()});
  ASSERT_EQ(brut.code, 0) << brut.erreurs;
  EXPECT_EQ(brut.sortie,
            "Chemin|Image|Appareil|Légende, titre|\n" + d.Dossier() + "|a.jpg|Modele, \"A\"|=HYPERLINK(\"x\")|\n");
  EXPECT_EQ(Lancer({"-f", "text", "-m", masque, d.Dossier()}).sortie, brut.sortie);

  const Resultat csv = Lancer({"-f", "csv", "-m", masque, d.Dossier()});
  EXPECT_EQ(csv.sortie, "Chemin,Image,Appareil,\"Légende, titre\"\r\n" + d.Dossier() +
                            ",a.jpg,\"Modele, \"\"A\"\"\",\"'=HYPERLINK(\"\"x\"\")\"\r\n");

  const Resultat rtf = Lancer({"-f", "rtf", "-m", masque, d.Dossier()});
  EXPECT_EQ(rtf.code, 0);
  EXPECT_EQ(rtf.sortie.rfind("{\\rtf1", 0), 0u);
  EXPECT_NE(rtf.sortie.find("1) a.jpg :"), std::string::npos);
  EXPECT_NE(rtf.sortie.find("\\blue255;"), std::string::npos);
  EXPECT_EQ(rtf.sortie.back(), '\n');
}

TEST(KolvoReport, FichierDeSortie_AuLieuDeLaSortieStandard) {
  DossierTemporaire d;
  d.Ecrire("a.jpg", JpegMetadonnees("Modele"));
  const std::string fichier = (d.Chemin() / "rapport.txt").string();
  const Resultat r = Lancer({d.Dossier(), "-o", fichier});
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(r.sortie.empty());
  std::ifstream lu(fichier, std::ios::binary);
  const std::string contenu((std::istreambuf_iterator<char>(lu)), std::istreambuf_iterator<char>());
  EXPECT_EQ(contenu, Lancer({d.Dossier()}).sortie);

  const Resultat echec = Lancer({d.Dossier(), "-o", d.Dossier() + "absent/rapport.txt"});
  EXPECT_EQ(echec.code, 1);
  EXPECT_NE(echec.erreurs.find("absent/rapport.txt"), std::string::npos);
}

std::string Contenu(const std::string& chemin) {
  std::ifstream lu(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(lu), std::istreambuf_iterator<char>()};
}

// A report that fails half-way keeps the former one whole and leaves nothing beside it.
TEST(KolvoReport, FichierDeSortie_EchecEnCoursGardeLAncien) {
  DossierTemporaire d;
  for (int i = 0; i < 40; ++i) d.Ecrire("img" + std::to_string(i) + ".jpg", JpegMetadonnees("Modele"));
  const std::string fichier = d.Ecrire("rapport.txt", "ancien rapport");

  // a file size limit, inherited by the program, makes its writing fail as a full disk would
  rlimit limite{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limite), 0);
  const rlimit reduite{512, limite.rlim_max};
  const auto signalAvant = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &reduite), 0);
  const Resultat r = Lancer({d.Dossier(), "-o", fichier});
  ::setrlimit(RLIMIT_FSIZE, &limite);
  std::signal(SIGXFSZ, signalAvant);

  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.erreurs.find("rapport.txt"), std::string::npos) << r.erreurs;
  EXPECT_EQ(Contenu(fichier), "ancien rapport");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(d.Chemin()), std::filesystem::directory_iterator()), 41);
}

// A file that may not be written is refused before the work, and stays as it was; a device
// is written in place, since it cannot be replaced.
TEST(KolvoReport, FichierDeSortie_ProtegeRefuseDispositifEcrit) {
  DossierTemporaire d;
  d.Ecrire("a.jpg", JpegMetadonnees("Modele"));
  const std::string protege = d.Ecrire("protege.txt", "garde");
  std::filesystem::permissions(protege, std::filesystem::perms::owner_read);
  const Resultat r = Lancer({d.Dossier(), "-o", protege});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.erreurs.find("protege.txt"), std::string::npos) << r.erreurs;
  EXPECT_EQ(Contenu(protege), "garde");

  const Resultat nul = Lancer({d.Dossier(), "-o", "/dev/null"});
  EXPECT_EQ(nul.code, 0) << nul.erreurs;
  EXPECT_TRUE(nul.sortie.empty());
}

// -o onto a link writes where the link leads and keeps the link, whether that file exists
// yet or not.
TEST(KolvoReport, FichierDeSortie_LienSuivi) {
  DossierTemporaire d;
  d.Ecrire("images/a.jpg", JpegMetadonnees("Modele"));
  d.CreerDossier("rapports");
  const std::string attendu = Lancer({d.Dossier() + "images"}).sortie;
  const std::string existant = d.Ecrire("rapports/existant.txt", "ancien");
  std::filesystem::create_symlink("rapports/existant.txt", d.Chemin() / "vers-existant");
  std::filesystem::create_symlink("rapports/nouveau.txt", d.Chemin() / "vers-nouveau");
  for (const char* lien : {"vers-existant", "vers-nouveau"}) {
    const Resultat r = Lancer({"images", "-o", lien}, d.Chemin().string());
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_TRUE(std::filesystem::is_symlink(d.Chemin() / lien)) << lien;
  }
  EXPECT_EQ(Contenu(existant), attendu);
  EXPECT_EQ(Contenu(d.Dossier() + "rapports/nouveau.txt"), attendu);
}

TEST(KolvoReport, HorsTerminal_RienSurLesErreurs) {
  DossierTemporaire d;
  d.Ecrire("a.jpg", JpegMetadonnees("Modele"));
  const Resultat r = Lancer({"-r", d.Dossier()});
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(r.erreurs.empty()) << r.erreurs;
}

// What the system refuses to read, an image or a folder, is named on standard error with
// its reason and makes the status 1; everything else is written, in every form, and the
// JSON form has the refused image with its reason.
TEST(KolvoReport, IllisiblesSignales_RestEcrit) {
  DossierTemporaire d;
  d.Ecrire("a.jpg", JpegMetadonnees("Modele A"));
  d.Ecrire("b.jpg", JpegMetadonnees("Modele B"));
  d.Ecrire("c.jpg", JpegMetadonnees("Modele C"));
  d.Ecrire("ferme/d.jpg", JpegMetadonnees("Modele D"));
  d.Ecrire("vide.jpg", "");  // reads, holds nothing: no failure
  std::filesystem::permissions(d.Chemin() / "ferme", std::filesystem::perms::none);
  std::filesystem::permissions(d.Chemin() / "b.jpg", std::filesystem::perms::none);
  const std::string D = d.Dossier();
  CommeUtilisateurOrdinaire([&] {
    const std::string attendues = "kolvo-report: " + D + "ferme/ : Permission non accordée\n" + "kolvo-report: " + D +
                                  "b.jpg : Permission non accordée\n";
    for (const char* fils : {"1", "3"}) {
      const Resultat r = Lancer({"-r", "-m", "1", "-j", fils, D});
      EXPECT_EQ(r.code, 1);
      EXPECT_EQ(r.sortie, "Chemin|Image|Appareil|\n" + D + "|a.jpg|Modele A|\n" + D + "|c.jpg|Modele C|\n");
      EXPECT_EQ(r.erreurs, attendues);
    }
    for (const char* format : {"rtf", "csv"}) {
      const Resultat r = Lancer({"-r", "-f", format, D});
      EXPECT_EQ(r.code, 1) << format;
      EXPECT_EQ(r.erreurs, attendues) << format;
      EXPECT_NE(r.sortie.find("Modele C"), std::string::npos) << format;
    }
    const Resultat json = Lancer({"-r", "-f", "json", "-m", "129", D});  // with the orientation
    EXPECT_EQ(json.code, 1);
    EXPECT_EQ(json.erreurs, attendues);
    EXPECT_EQ(json.sortie,
              "[\n"
              "  {\"Chemin\": \"" +
                  D +
                  "a.jpg\", \"Appareil\": \"Modele A\", \"Orientation\": \"1\"},\n"
                  "  {\"Chemin\": \"" +
                  D +
                  "b.jpg\", \"Erreur\": \"EACCES\", "
                  "\"Erreur, texte\": \"Permission denied\", \"Appareil\": \"\", \"Orientation\": \"\"},\n"
                  "  {\"Chemin\": \"" +
                  D +
                  "c.jpg\", \"Appareil\": \"Modele C\", \"Orientation\": \"1\"},\n"
                  "  {\"Chemin\": \"" +
                  D +
                  "vide.jpg\", \"Appareil\": \"\", \"Orientation\": \"1\"}\n"
                  "]\n");
  });
  std::filesystem::permissions(d.Chemin() / "ferme", std::filesystem::perms::owner_all);
  std::filesystem::permissions(d.Chemin() / "b.jpg", std::filesystem::perms::owner_all);
}

// A fifo, a device or a kernel object named like an image is never read: it is named with
// the reason, as an unreadable image is; so is an XMP sidecar that cannot be read, beside an
// image that reads.
TEST(KolvoReport, NonOrdinairesEtSidecarIllisible_Nommes) {
  DossierTemporaire d;
  d.Ecrire("a.jpg", JpegMetadonnees("Modele A"));
  d.Ecrire("b.jpg", JpegMetadonnees("Modele B"));
  d.Ecrire("b.xmp", PaquetXmp("<photoshop:City>Nice</photoshop:City>"));
  const std::string D = d.Dossier();
  ASSERT_EQ(::mkfifo((D + "c.jpg").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", d.Chemin() / "d.jpg");
  std::filesystem::create_symlink("/proc/self/status", d.Chemin() / "e.jpg");
  std::filesystem::permissions(d.Chemin() / "b.xmp", std::filesystem::perms::owner_write);
  CommeUtilisateurOrdinaire([&] {
    const std::string attendues = "kolvo-report: " + D + "b.xmp : Permission non accordée\n" + "kolvo-report: " + D +
                                  "c.jpg : Pas un fichier ordinaire\n" + "kolvo-report: " + D +
                                  "d.jpg : Pas un fichier ordinaire\n" + "kolvo-report: " + D +
                                  "e.jpg : Pas un fichier ordinaire\n";
    for (const char* fils : {"1", "3"}) {
      const Resultat r = Lancer({"-e", "-m", "1", "-j", fils, D});
      EXPECT_EQ(r.code, 1);
      EXPECT_EQ(r.sortie, "Chemin|Image|Appareil|\n" + D + "|a.jpg|Modele A|\n" + D + "|b.jpg|Modele B|\n");
      EXPECT_EQ(r.erreurs, attendues);
    }
    const Resultat json = Lancer({"-f", "json", "-m", "1", D});
    EXPECT_NE(json.sortie.find("\"Erreur\": \"ENOTREG\", \"Erreur, texte\": \"Not a regular file\""), std::string::npos)
        << json.sortie;
  });
  std::filesystem::permissions(d.Chemin() / "b.xmp", std::filesystem::perms::owner_all);
}

// Under a low limit on open files, whatever the number of readers, the report is the one a
// single reader gives, every image and folder in it: the readers and their batches fit in
// what the limit leaves, and an opening short of descriptors waits for them.
TEST(KolvoReport, LimiteDeFichiersOuverts_MemeRapportSansEchec) {
  DossierTemporaire d;
  for (int dossier = 0; dossier < 6; ++dossier) {
    for (int i = 0; i < 40; ++i) {
      const std::string nom = "d" + std::to_string(dossier) + "/s/img" + std::to_string(i) + ".jpg";
      d.Ecrire(nom, JpegMetadonnees("Modele " + std::to_string(dossier * 100 + i)));
    }
  }
  const Resultat reference = Lancer({"-r", "-j", "1", d.Dossier()});
  ASSERT_EQ(reference.code, 0) << reference.erreurs;
  ASSERT_EQ(Lignes(reference.sortie).size(), 241u);

  rlimit limite{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limite), 0);
  for (const rlim_t maximum : {rlim_t{24}, rlim_t{32}, rlim_t{64}}) {
    for (const std::vector<std::string>& fils :
         std::vector<std::vector<std::string>>{{"-j", "1"}, {"-j", "4"}, {"-j", "32"}, {}}) {
      std::vector<std::string> arguments = {"-r", d.Dossier()};
      arguments.insert(arguments.end(), fils.begin(), fils.end());
      const rlimit reduite{maximum, limite.rlim_max};
      ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &reduite), 0);
      const Resultat r = Lancer(arguments);
      ::setrlimit(RLIMIT_NOFILE, &limite);
      const std::string cas = std::to_string(maximum) + " " + (fils.empty() ? "" : fils[1]);
      EXPECT_EQ(r.code, 0) << cas << "\n" << r.erreurs.substr(0, 500);
      EXPECT_EQ(r.sortie, reference.sortie) << cas;
    }
  }
}

TEST(KolvoReport, EchantillonsReels_UnOuDeuxFilsMemeOctets) {
  if (!CorpusPresent()) GTEST_SKIP() << "no real samples beside the project";
  const std::string dossier = DossierCorpus().string();
  const Resultat un = Lancer({"-r", "-j", "1", dossier});
  const Resultat deux = Lancer({"-r", "-j", "2", dossier});
  ASSERT_EQ(un.code, 0) << un.erreurs;
  EXPECT_EQ(deux.sortie, un.sortie);
  const std::vector<std::string> lignes = Lignes(un.sortie);
  ASSERT_GT(lignes.size(), 30u);
  const auto canon = std::find_if(lignes.begin(), lignes.end(),
                                  [](const std::string& l) { return l.find("|Canon.jpg|") != std::string::npos; });
  ASSERT_NE(canon, lignes.end());
  EXPECT_NE(canon->find("|Canon EOS DIGITAL REBEL|"), std::string::npos) << *canon;
  EXPECT_NE(canon->find("|04/12/2003 06:46:52|"), std::string::npos) << *canon;
}

TEST(KolvoReport, EchantillonsReels_SeparateurDecimalDuSysteme) {
  if (!CorpusPresent()) GTEST_SKIP() << "no real samples beside the project";
  const std::string dossier = DossierCorpus().string();
  // Focale and Diaphragme only
  const Resultat fr = Lancer({"-m", "18", dossier}, {}, {"LC_ALL=fr_FR.UTF-8"});
  const Resultat c = Lancer({"-m", "18", dossier}, {}, {"LC_ALL=C"});
  ASSERT_EQ(fr.code, 0);
  ASSERT_EQ(c.code, 0);
  EXPECT_NE(fr.sortie, c.sortie);
  std::string virgules = fr.sortie;
  std::replace(virgules.begin(), virgules.end(), ',', '.');
  EXPECT_EQ(virgules, c.sortie);
}

TEST(KolvoReport, EchantillonsReels_DateCRWSelonLeSysteme) {
  if (!CorpusPresent()) GTEST_SKIP() << "no real samples beside the project";
  // Date PDV only; a CRW file's time stamp follows the regional date and time formats
  const Resultat fr = Lancer({"-m", "32", DossierCorpus().string()}, {}, {"LC_ALL=fr_FR.UTF-8"});
  ASSERT_EQ(fr.code, 0);
  EXPECT_NE(fr.sortie.find("|CanonRaw.crw|10/11/2003 17:39:26|\n"), std::string::npos) << fr.sortie;
  const Resultat us = Lancer({"-m", "32", DossierCorpus().string()}, {}, {"LC_ALL=en_US.UTF-8"});
  EXPECT_NE(us.sortie.find("|CanonRaw.crw|11/10/03 5:39:26 PM|\n"), std::string::npos) << us.sortie;
}

// One object per listed image, those without metadata too, the full path under one key,
// the items in their order; the repeatable IPTC items as arrays of their values.
TEST(KolvoReport, Json_ImagesListees_ItemsDansLeurOrdre_Tableaux) {
  DossierTemporaire d;
  // sorted, the keys would start with "Appareil": the text shows the items' order kept
  d.Ecrire("a.jpg", JpegMetadonnees("Modele A", "Titre"));
  d.Ecrire("b.jpg", Jpeg({}));  // no data of a ticked group: listed all the same
  d.Ecrire("c.jpg", JpegIptc(DataSetsIptc()
                                 .DataSet(kIptcMotsCles, "New York")
                                 .DataSet(kIptcMotsCles, "New")
                                 .DataSet(kIptcMotsCles, "York")
                                 .DataSet(kIptcCategorieSuppl, "Ville")));
  const std::string D = d.Dossier();
  const std::string masque = std::to_string(kAppareil | kLegendeTitre | kMotsCles | kCategorieSuppl);
  const Resultat r = Lancer({"-f", "json", "-m", masque, D});
  ASSERT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(r.sortie,
            "[\n"
            "  {\"Chemin\": \"" +
                D +
                "a.jpg\", \"Appareil\": \"Modele A\", \"Légende, titre\": \"Titre\", "
                "\"Mots-clés\": [], \"Catégorie suppl.\": []},\n"
                "  {\"Chemin\": \"" +
                D +
                "b.jpg\", \"Appareil\": \"\", \"Légende, titre\": \"\", "
                "\"Mots-clés\": [], \"Catégorie suppl.\": []},\n"
                "  {\"Chemin\": \"" +
                D +
                "c.jpg\", \"Appareil\": \"\", \"Légende, titre\": \"\", "
                "\"Mots-clés\": [\"New York\", \"New\", \"York\"], \"Catégorie suppl.\": [\"Ville\"]}\n"
                "]\n");
  EXPECT_EQ(LireJSON(r.sortie).size(), 3);
  // the separator has no say in JSON
  EXPECT_EQ(Lancer({"-f", "json", "-s", ",", "-m", masque, D}).sortie, r.sortie);

  const Resultat vide = Lancer({"-f", "json", d.CreerDossier("vide")});
  EXPECT_EQ(vide.code, 0);
  EXPECT_EQ(vide.sortie, "[]\n");
  EXPECT_EQ(LireJSON(vide.sortie).size(), 0);
}

TEST(KolvoReport, Json_TextesHostiles_ToujoursValide_CheminSansPerte) {
  DossierTemporaire d;
  // quotes, backslashes and control characters in the values, the folder and the file name;
  // Windows-1252 bytes in the headline and the names
  const std::string dossier = d.CreerDossier("caf\xE9 \"\\\x1B");
  const std::string nom = "\"a\\\x01\x7F\xE9.jpg";
  d.Ecrire("caf\xE9 \"\\\x1B/" + nom, JpegMetadonnees("M\"o\\d\x01\x1F\x7F"
                                                      "ele",
                                                      "\x93"
                                                      "cit\xE9\x94 \\\"\t</script>\xFF"));
  d.Ecrire("juste.jpg", JpegMetadonnees("Modele"));
  const std::string masque = std::to_string(kAppareil | kLegendeTitre);
  const Resultat json = Lancer({"-f", "json", "-m", masque, dossier, d.Dossier() + "juste.jpg"});
  ASSERT_EQ(json.code, 0) << json.erreurs;
  EXPECT_TRUE(EstUtf8Strict(json.sortie)) << json.sortie;
  const QJsonArray objets = LireJSON(json.sortie);
  ASSERT_EQ(objets.size(), 2);
  const QJsonObject objet = objets.at(0).toObject();
  EXPECT_EQ(objet.value("Chemin").toString(), Texte(dossier + nom));
  // the exact bytes of a name that is not UTF-8
  EXPECT_EQ(QByteArray::fromBase64(objet.value("Chemin (base64)").toString().toLatin1()).toStdString(), dossier + nom);
  EXPECT_EQ(objet.value("Appareil").toString(), QString::fromUtf8("M\"o\\d\x01\x1F\x7F"
                                                                  "ele"));
  EXPECT_EQ(objet.value("Légende, titre").toString(), QString::fromUtf8("\u201C"
                                                                        "cit\u00E9\u201D \\\"\t</script>\u00FF"));
  // a UTF-8 path has no second form
  EXPECT_FALSE(objets.at(1).toObject().contains("Chemin (base64)"));
}

// Programs read the same bytes whatever the user's locale: numbers with a decimal point,
// the CRW date as the EXIF dates are written; and the keywords as arrays.
TEST(KolvoReport, EchantillonsReels_JsonMemesOctetsSousToutesLangues) {
  if (!CorpusPresent()) GTEST_SKIP() << "no real samples beside the project";
  const std::string dossier = DossierCorpus().string();
  const Resultat fr = Lancer({"-r", "-f", "json", dossier}, {}, {"LC_ALL=fr_FR.UTF-8"});
  const Resultat c = Lancer({"-r", "-f", "json", dossier}, {}, {"LC_ALL=C.UTF-8"});
  const Resultat us = Lancer({"-r", "-f", "json", "-j", "1", dossier}, {}, {"LC_ALL=en_US.UTF-8"});
  ASSERT_EQ(fr.code, 0) << fr.erreurs;
  EXPECT_EQ(c.sortie, fr.sortie);
  EXPECT_EQ(us.sortie, fr.sortie);
  const QJsonArray objets = LireJSON(fr.sortie);
  // every listed image, those the raw view leaves out too
  EXPECT_GT(static_cast<std::size_t>(objets.size()), Lignes(Lancer({"-r", dossier}).sortie).size() - 1);
  int avecMotsCles = 0;
  bool crw = false;
  for (const QJsonValue& valeur : objets) {
    const QJsonObject objet = valeur.toObject();
    ASSERT_TRUE(objet.value("Mots-clés").isArray()) << objet.value("Chemin").toString().toStdString();
    ASSERT_TRUE(objet.value("Catégorie suppl.").isArray());
    if (!objet.value("Mots-clés").toArray().isEmpty()) ++avecMotsCles;
    EXPECT_FALSE(objet.value("Focale").toString().contains(',')) << objet.value("Focale").toString().toStdString();
    if (objet.value("Chemin").toString().endsWith("/CanonRaw.crw")) {
      crw = true;
      EXPECT_EQ(objet.value("Date PDV").toString(), "10/11/2003 17:39:26");
    }
  }
  EXPECT_GT(avecMotsCles, 0);
  EXPECT_TRUE(crw);
}

// The JSON values are those of the raw view under a locale that writes numbers and dates
// as the JSON does (British English), the keywords joined as the raw view joins them.
TEST(KolvoReport, EchantillonsReels_JsonMemesValeursQueLaVueBrute) {
  if (!CorpusPresent()) GTEST_SKIP() << "no real samples beside the project";
  const std::string dossier = DossierCorpus().string();
  const Resultat brut = Lancer({"-r", "-s", "\x1F", dossier}, {}, {"LC_ALL=en_GB.UTF-8"});
  const Resultat json = Lancer({"-r", "-f", "json", dossier});
  ASSERT_EQ(brut.code, 0) << brut.erreurs;
  ASSERT_EQ(json.code, 0) << json.erreurs;
  const std::vector<std::vector<std::string>> lignes = ChampsBruts(brut.sortie, '\x1F');
  ASSERT_GT(lignes.size(), 30u);
  const std::vector<std::string>& entete = lignes.front();
  std::map<QString, QJsonObject> parChemin;
  for (const QJsonValue& valeur : LireJSON(json.sortie))
    parChemin[valeur.toObject().value("Chemin").toString()] = valeur.toObject();
  for (std::size_t i = 1; i < lignes.size(); ++i) {
    const QJsonObject objet = parChemin[Texte(lignes[i][0] + lignes[i][1])];
    ASSERT_FALSE(objet.isEmpty()) << lignes[i][1];
    for (std::size_t k = 2; k < entete.size(); ++k) {
      const QJsonValue valeur = objet.value(Texte(entete[k]));
      QString texte = valeur.toString();
      if (valeur.isArray()) {
        QStringList valeurs;
        for (const QJsonValue& v : valeur.toArray()) valeurs << v.toString();
        texte = valeurs.join(' ');
      }
      EXPECT_EQ(texte, Texte(lignes[i][k])) << lignes[i][1] << ' ' << entete[k];
    }
  }
}

// Control characters of a value or a name would act on the terminal (retitle it, clear the
// screen): in the raw, text and CSV forms and in the messages each is shown by a visible
// stand-in, the tab and the user's separator aside.
TEST(KolvoReport, CaracteresDeControle_MontresDansChaqueForme) {
  DossierTemporaire d;
  d.Ecrire("n\x1B[2J.jpg", JpegMetadonnees("A\x1B]0;titre\x07\x1B[2JB",
                                           "T\xC2\x9B"
                                           "2J\tU"));
  const std::string D = d.Dossier();
  const std::string absent = D + "absent\x1B]0;x\x07";
  const std::string masque = std::to_string(kAppareil | kLegendeTitre);
  // ESC, BEL and U+009B as they are shown
  const std::string nom = "n\xE2\x90\x9B[2J.jpg";
  const std::string modele = "A\xE2\x90\x9B]0;titre\xE2\x90\x87\xE2\x90\x9B[2JB";
  const std::string titre = "T\\x9B2J\tU";
  struct Cas {
    std::vector<std::string> options;
    std::string attendu;
  };
  const Cas cas[] = {
      {{}, "Chemin|Image|Appareil|Légende, titre|\n" + D + "|" + nom + "|" + modele + "|" + titre + "|\n"},
      {{"-f", "text", "-s", "\x1F"},
       "Chemin\x1FImage\x1F"
       "Appareil\x1FLégende, titre\x1F\n" +
           D + "\x1F" + nom + "\x1F" + modele + "\x1F" + titre + "\x1F\n"},
      {{"-f", "csv"},
       "Chemin,Image,Appareil,\"Légende, titre\"\r\n" + D + "," + nom + "," + modele + "," + titre + "\r\n"},
  };
  for (const Cas& c : cas) {
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"-m", masque, absent, D});
    const Resultat r = Lancer(args);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.sortie, c.attendu) << c.options.front();
    EXPECT_EQ(r.erreurs,
              "kolvo-report: " + D + "absent\xE2\x90\x9B]0;x\xE2\x90\x87 : Aucun fichier ou dossier de ce type\n");
  }
  // an option's name comes from the command line, shown the same way
  const Resultat usage = Lancer({"--x\x1B[2J"});
  EXPECT_EQ(usage.code, 2);
  EXPECT_EQ(Lignes(usage.erreurs).front(), "kolvo-report: Option inconnue \"x\xE2\x90\x9B[2J\".");
}

// Every CSV decodes as UTF-8: a name that is not is written as the window and the JSON
// "Chemin" show it.
TEST(KolvoReport, Csv_NomsNonUtf8CommeAffiches) {
  DossierTemporaire d;
  d.Ecrire("caf\xE9/\xE9t\xE9.jpg", JpegMetadonnees("Modele"));
  const Resultat r = Lancer({"-f", "csv", "-m", "1", d.Dossier() + "caf\xE9"});
  EXPECT_EQ(r.code, 0) << r.erreurs;
  EXPECT_TRUE(EstUtf8Strict(r.sortie)) << r.sortie;
  EXPECT_EQ(r.sortie, "Chemin,Image,Appareil\r\n" + d.Dossier() + "café/,été.jpg,Modele\r\n");
}

// A list line that no path can be is refused as soon as it is read, never kept whole, and
// named by its start: longer than the system takes a path, or cut by a zero byte when the
// paths end with line breaks (a list written for -0). Nothing is reported.
TEST(KolvoReport, ListeDeChemins_LigneImpossibleRefuseeEnLisant) {
  DossierTemporaire d;
  d.Ecrire("c.jpg", JpegMetadonnees("Modele C"));
  const std::string D = d.Dossier();
  const std::string longue(5000, 'a');
  const std::string debut = std::string(64, 'a') + "…";
  const std::string conseil = " ; une liste aux chemins finis par un octet nul (find -print0) se lit avec -0\n";
  struct Cas {
    std::string liste;  // a file's content, or a path given as the list
    bool nul;
    std::string erreur;  // after "kolvo-report: LIST : "
  };
  const Cas cas[] = {
      {"c.jpg\n" + longue + "\nc.jpg\n", false,
       "ligne 2 de plus de 4095 octets, trop longue pour un chemin : « " + debut + " »\n"},
      {std::string("c.jpg\0", 6) + longue, true,
       "entrée 2 de plus de 4095 octets, trop longue pour un chemin : « " + debut + " »\n"},
      {std::string("c.jpg\n/tmp/x\0/etc\n", 18), false, "ligne 2 coupée par un octet nul : « /tmp/x »" + conseil},
      {std::string("c.jpg\0\0", 7), false, "ligne 1 coupée par un octet nul : « c.jpg »" + conseil},
      {"/dev/zero", false, "ligne 1 coupée par un octet nul : «  »" + conseil},
  };
  for (const Cas& c : cas) {
    const std::string liste = c.liste.starts_with("/dev/") ? c.liste : d.Ecrire("liste", c.liste);
    std::vector<std::string> args = {"-m", "1", "--files-from", liste};
    if (c.nul) args.push_back("-0");
    const Resultat r = Lancer(args, D);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.sortie.empty()) << r.sortie;
    EXPECT_EQ(r.erreurs, "kolvo-report: " + liste + " : " + c.erreur);
  }
  // a line of the longest length taken is a path like any other
  const Resultat juste = Lancer({"-m", "1", "--files-from", d.Ecrire("liste", "c.jpg\n" + std::string(4095, 'a'))}, D);
  EXPECT_EQ(juste.sortie, "Chemin|Image|Appareil|\n" + D + "|c.jpg|Modele C|\n");

  // a line without end, from a pipe: refused once past the bound, without waiting for more
  const std::string tube = (d.Chemin() / "tube").string();
  ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
  const auto signalAvant = std::signal(SIGPIPE, SIG_IGN);
  std::thread ecrivain([&tube] {
    const int fd = ::open(tube.c_str(), O_WRONLY);
    const std::string a(65536, 'a');
    while (fd >= 0 && ::write(fd, a.data(), a.size()) > 0) {
    }
    if (fd >= 0) ::close(fd);
  });
  const Resultat sansFin = Lancer({"--files-from", tube});
  ecrivain.join();
  std::signal(SIGPIPE, signalAvant);
  EXPECT_EQ(sansFin.code, 1);
  EXPECT_EQ(sansFin.erreurs, "kolvo-report: " + tube +
                                 " : ligne 1 de plus de 4095 octets, trop longue pour un chemin : « " + debut + " »\n");
}

// A failed write on a device is told with its own reason, whatever the work that followed
// it (here the search for the sidecars of images without IPTC data, which fails with ENOENT).
TEST(KolvoReport, FichierDeSortie_DispositifPlein_RaisonDeLEcriture) {
  DossierTemporaire d;
  // many blocks of output, so that a write fails while many images are still to be read
  const std::string premiere = d.Ecrire("img0.jpg", JpegMetadonnees(std::string(20000, 'm')));
  for (int i = 1; i < 64; ++i)
    std::filesystem::create_hard_link(premiere, d.Chemin() / ("img" + std::to_string(i) + ".jpg"));
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"-e", "-j", "1"}, std::vector<std::string>{"-e"}, std::vector<std::string>{}}) {
    std::vector<std::string> args = options;
    args.insert(args.end(), {"-o", "/dev/full", d.Dossier()});
    const Resultat r = Lancer(args);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.erreurs, "kolvo-report: /dev/full : Aucun espace disponible sur le périphérique\n") << options.size();
  }
}

// A report ended by any signal that can be caught and ends the program leaves no temporary
// file beside its output, and the former output whole; the program still ends by that signal.
TEST(KolvoReport, FichierDeSortie_SignalNeLaissePasDeTemporaire) {
  DossierTemporaire d;
  const std::string fichier = d.Ecrire("rapport.txt", "ancien rapport");
  // the program is held writing its messages into a pipe not yet read, the temporary file made
  std::string liste;
  for (int i = 0; i < 2000; ++i) liste += d.Dossier() + "absent-" + std::string(100, 'x') + std::to_string(i) + "\n";
  const std::string fichierListe = d.Ecrire("liste", liste);
  for (const int signal : {SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGHUP, SIGRTMIN + 1}) {
    SCOPED_TRACE(signal);
    int erreurs[2];
    ASSERT_EQ(::pipe(erreurs), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, erreurs[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, erreurs[0]);
    posix_spawn_file_actions_addclose(&actions, erreurs[1]);
    std::string programme = KOLVO_REPORT;
    std::string optionListe = "--files-from";
    std::string optionSortie = "-o";
    std::vector<char*> argv = {programme.data(),
                               optionListe.data(),
                               const_cast<char*>(fichierListe.c_str()),
                               optionSortie.data(),
                               const_cast<char*>(fichier.c_str()),
                               nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(erreurs[1]);
    const auto temporaires = [&d] {
      int n = 0;
      for (const auto& e : std::filesystem::directory_iterator(d.Chemin())) {
        n += e.path().filename().string().starts_with("rapport.txt.tmp-");
      }
      return n;
    };
    // the first message is written once the temporary file exists
    char octet;
    ASSERT_EQ(::read(erreurs[0], &octet, 1), 1);
    EXPECT_EQ(temporaires(), 1);
    ::kill(pid, signal);
    char tampon[65536];
    while (::read(erreurs[0], tampon, sizeof tampon) > 0) {
    }
    ::close(erreurs[0]);
    int etat = 0;
    ASSERT_EQ(::waitpid(pid, &etat, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(etat) && WTERMSIG(etat) == signal) << etat;
    EXPECT_EQ(temporaires(), 0);
    EXPECT_EQ(Contenu(fichier), "ancien rapport");
  }
}

// A report never takes the place of a file it reads: an output that is one of the named
// paths, a listed path or an image found in a folder (through a link too) is refused, and
// stays as it was; a new output in a folder read is written as always.
TEST(KolvoReport, FichierDeSortie_UnDesFichiersLusRefuse) {
  DossierTemporaire d;
  const Octets image = JpegMetadonnees("Modele");
  const std::string photo = d.Ecrire("photos/photo.jpg", image);
  const std::string liste = d.Ecrire("liste", "photos/photo.jpg\n");
  std::filesystem::create_symlink("photos/photo.jpg", d.Chemin() / "lien.txt");
  d.Ecrire("autres/b.jpg", JpegMetadonnees("B"));
  std::filesystem::create_symlink("../photos/photo.jpg", d.Chemin() / "autres/c.jpg");
  const std::string D = d.Dossier();
  struct Cas {
    std::vector<std::string> args;
    std::string sortie;
    std::string lu;  // the path named in the message
  };
  const Cas cas[] = {
      {{"photos/photo.jpg"}, "photos/photo.jpg", "photos/photo.jpg"},
      {{"photos"}, "photos/photo.jpg", D + "photos/photo.jpg"},
      {{"-r", "."}, "lien.txt", D + "autres/c.jpg"},
      {{"--files-from", liste}, "./photos/photo.jpg", "photos/photo.jpg"},
      {{"autres"}, "photos/photo.jpg", D + "autres/c.jpg"},
  };
  for (const Cas& c : cas) {
    std::vector<std::string> args = {"-o", c.sortie};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Resultat r = Lancer(args, D);
    EXPECT_EQ(r.code, 1) << c.args.back();
    EXPECT_EQ(r.erreurs,
              "kolvo-report: " + c.sortie + " : le fichier de sortie est un des fichiers lus (" + c.lu + ")\n");
    EXPECT_EQ(Contenu(photo), std::string(reinterpret_cast<const char*>(image.data()), image.size()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(d.Chemin() / "photos"),
                            std::filesystem::directory_iterator()),
              1);
  }
  const Resultat nouveau = Lancer({"-m", "1", "-o", "photos/rapport.jpg", "photos"}, D);
  EXPECT_EQ(nouveau.code, 0) << nouveau.erreurs;
  EXPECT_EQ(Contenu(D + "photos/rapport.jpg"), "Chemin|Image|Appareil|\n" + D + "photos/|photo.jpg|Modele|\n");
}
