/*
 * Builds small trees of files in temporary folders, lists them with ListerImages and compares the
 * names found, in order. The options steer the walk: going into sub-folders, accepting recent
 * formats, reporting unreadable folders, telling progress, stopping early, and handing entries on
 * instead of returning them. Several tests turn on one rule: a folder reached by several links is
 * read once. The order of the list is held against ComparerNCI, which is also tested alone. Tests
 * that need symbolic links, POSIX rights or unusual bytes in names are skipped on Windows.
 */
#include "report/Enumeration.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "DossierTemporaire.h"
#include "UtilisateurOrdinaire.h"

namespace {

// "sub-folder/name" for each image, relative to the listed folder.
std::vector<std::string> Noms(const std::vector<TEnrNCI>& liste, const std::string& racine) {
  std::vector<std::string> noms;
  for (const TEnrNCI& enr : liste) {
    // Cuts the listed folder off the front, so racine must be the very text that Chemin starts
    // with, final separator included. Chemin ends with a separator itself, which lets the name be
    // appended directly.
    std::string nom = enr.Chemin.substr(racine.size()) + enr.Nom;
    std::replace(nom.begin(), nom.end(), kSeparateurDossier, '/');
    noms.push_back(nom);
  }
  return noms;
}

using Liste = std::vector<std::string>;

TOptionsListe Options(bool recursif, SignalerDossierIllisible signaler = {}) {
  TOptionsListe options;
  options.recursif = recursif;
  options.signaler = std::move(signaler);
  return options;
}

// Without an argument the callback is empty, and unreadable folders are then not reported to the
// test.
TOptionsListe Recursive(SignalerDossierIllisible signaler = {}) { return Options(true, std::move(signaler)); }

}  // namespace

TEST(ListerImages, TypesConnusSeulement_TriesParOctets) {
  DossierTemporaire d;
  // Case does not matter in the extension, and only the last one counts: "w.raf.bak" is left out.
  // So are the hidden file, the name without extension and the ".tiff", which belongs to the
  // recent formats.
  for (const char* nom : {"b.jpg", "A.JPG", "a.jpeg", "notes.txt", "scan.tiff", ".hidden.jpg", "sans-extension",
                          "x.Cr2", "y.nef", "z.PNG", "w.raf.bak"}) {
    d.Ecrire(nom, "x");
  }
  d.Ecrire("2004/x.CR2", "x");

  EXPECT_EQ(Noms(ListerImages(d.Dossier(), TOptionsListe()), d.Dossier()),
            (Liste{"A.JPG", "a.jpeg", "b.jpg", "x.Cr2", "y.nef", "z.PNG"}));
  // "2004/" comes last although "2" sorts below "A": the images of a folder precede those of its
  // sub-folders.
  EXPECT_EQ(Noms(ListerImages(d.Dossier(), Recursive()), d.Dossier()),
            (Liste{"A.JPG", "a.jpeg", "b.jpg", "x.Cr2", "y.nef", "z.PNG", "2004/x.CR2"}));
}

TEST(ListerImages, FormatsRecents_SeulementAvecLeChoix) {
  DossierTemporaire d;
  // Already in byte order, since it is compared directly with the result below.
  const Liste recents = {"a.3FR",  "a.ARW", "a.AVIF", "a.CR3",  "a.DCR",  "a.DNG", "a.ERF", "a.HEIC",
                         "a.HEIF", "a.HIF", "a.IIQ",  "a.JXL",  "a.KDC",  "a.NRW", "a.RW2", "a.RWL",
                         "a.SR2",  "a.SRW", "a.TIFF", "a.WEBP", "b.heic", "b.tiff"};
  for (const std::string& nom : recents) d.Ecrire(nom, "x");
  d.Ecrire("a.jpg", "x");
  // This and the ".heics" stay out of the list even with the recent formats accepted.
  d.Ecrire("a.xmp", "x");
  d.Ecrire("a.heics", "x");
  EXPECT_EQ(Noms(ListerImages(d.Dossier(), TOptionsListe()), d.Dossier()), (Liste{"a.jpg"}));
  TOptionsListe options;
  options.formatsRecents = true;
  Liste attendus = recents;
  // The first twenty names start with "a." and a digit or capital, which sort below "j"; the two
  // "b." names come after. The new name therefore goes in at index 20.
  attendus.insert(attendus.begin() + 20, "a.jpg");  // byte order: after the upper-case names
  EXPECT_EQ(Noms(ListerImages(d.Dossier(), options), d.Dossier()), attendus);
}

TEST(ListerImages, Recursif_ImagesDuDossierAvantSesSousDossiers) {
  DossierTemporaire d;
  d.Ecrire("Z.JPG", "x");
  d.Ecrire("0/a.jpg", "x");
  d.Ecrire("0/sous/b.jpg", "x");
  d.Ecrire("1/a.jpg", "x");
  d.Ecrire("0 bis/c.jpg", "x");
  // A hidden folder is not entered, so its image must not appear although its own name is
  // ordinary.
  d.Ecrire(".cache/cache.jpg", "x");

  const std::vector<TEnrNCI> liste = ListerImages(d.Dossier(), Recursive());
  // the same name in two folders is listed twice, with the folder telling them apart
  EXPECT_EQ(Noms(liste, d.Dossier()), (Liste{"Z.JPG", "0 bis/c.jpg", "0/a.jpg", "0/sous/b.jpg", "1/a.jpg"}));
  // Chemin is the full folder with its final separator, not the path relative to the listed
  // folder.
  EXPECT_EQ(liste[2].Chemin, d.Dossier() + "0" + kSeparateurDossier);
  EXPECT_EQ(liste[2].Nom, "a.jpg");
}

TEST(ListerImages, LienVersUnDossierParent_ParcoursFini) {
#ifdef _WIN32
  GTEST_SKIP()
      << "mingw's C++ library makes no symbolic links: scripts/windows/essai.sh lists links and their loops under Wine";
#else
  DossierTemporaire d;
  DossierTemporaire ailleurs;
  d.Ecrire("a.jpg", "x");
  d.Ecrire("sous/b.jpg", "x");
  ailleurs.Ecrire("c.jpg", "x");
  // Leads back to the listed folder, and the next link leads to the very folder that holds it:
  // followed blindly, either would make the walk endless.
  std::filesystem::create_directory_symlink(d.Chemin(), d.Chemin() / "sous" / "boucle");
  std::filesystem::create_directory_symlink(d.Chemin() / "sous", d.Chemin() / "sous" / "encore");
  std::filesystem::create_directory_symlink(ailleurs.Chemin(), d.Chemin() / "lien");
  std::filesystem::create_symlink(d.Chemin() / "a.jpg", d.Chemin() / "lien-fichier.jpg");
  // The target does not exist, yet the link is expected in the list: the name alone decides for
  // it.
  std::filesystem::create_symlink(d.Chemin() / "absent", d.Chemin() / "casse.jpg");

  // a link to a folder outside the way down is followed; links back up are not
  EXPECT_EQ(Noms(ListerImages(d.Dossier(), Recursive()), d.Dossier()),
            (Liste{"a.jpg", "casse.jpg", "lien-fichier.jpg", "lien/c.jpg", "sous/b.jpg"}));
#endif
}

TEST(ListerImages, LiensVersLaRacineEtVersUnAncetre_ChaqueDossierLuUneFois) {
#ifdef _WIN32
  GTEST_SKIP()
      << "mingw's C++ library makes no symbolic links: scripts/windows/essai.sh lists links and their loops under Wine";
#else
  DossierTemporaire haut;
  haut.Ecrire("h.jpg", "x");
  haut.Ecrire("racine/a.jpg", "x");
  haut.Ecrire("racine/sous/b.jpg", "x");
  const std::filesystem::path racine = haut.Chemin() / "racine";
  std::filesystem::create_directory_symlink(racine, racine / "moi");
  // Sorts after "sous", and the image must appear under "sous/" only: the real folder wins over a
  // link to it.
  std::filesystem::create_directory_symlink(racine / "sous", racine / "sous-bis");
  // Two links lead to the ancestor. "haut-bis/" sorts before "sous/haut/", so h.jpg is listed
  // under the former. The ancestor contains "racine" as well, which must not be read again through
  // it.
  std::filesystem::create_directory_symlink(haut.Chemin(), racine / "sous" / "haut");
  std::filesystem::create_directory_symlink(haut.Chemin(), racine / "haut-bis");

  // the folders below the listed one keep their own path, whatever the links' names; the
  // ancestor is read once, by the first link in byte order, and the listed folder not again
  const std::string dossier = racine.string() + "/";
  EXPECT_EQ(Noms(ListerImages(dossier, Recursive()), dossier), (Liste{"a.jpg", "haut-bis/h.jpg", "sous/b.jpg"}));
#endif
}

TEST(ListerImages, EchelleDeDossiersADeuxLiensChacun_UneLigneParImage) {
#ifdef _WIN32
  GTEST_SKIP()
      << "mingw's C++ library makes no symbolic links: scripts/windows/essai.sh lists links and their loops under Wine";
#else
  // 21 folders, each with its image and two links to the next: read once each, not 2^20 times
  DossierTemporaire d;
  constexpr int kNbDossiers = 21;
  for (int i = 0; i < kNbDossiers; ++i) d.Ecrire("n" + std::to_string(i) + "/" + std::to_string(i) + ".jpg", "x");
  for (int i = 0; i + 1 < kNbDossiers; ++i) {
    const std::filesystem::path ici = d.Chemin() / ("n" + std::to_string(i));
    const std::filesystem::path suivant = d.Chemin() / ("n" + std::to_string(i + 1));
    // With two links at each of twenty steps, there are 2^20, about a million, ways to reach the
    // last folder; a walk that only refused loops would try them all.
    std::filesystem::create_directory_symlink(suivant, ici / "a");
    std::filesystem::create_directory_symlink(suivant, ici / "b");
  }

  // The walk starts at the first folder, not at the temporary one, from which the folders would be
  // found under their own names without any link.
  const std::string dossier = d.Dossier() + "n0/";
  const std::vector<TEnrNCI> liste = ListerImages(dossier, Recursive());
  ASSERT_EQ(liste.size(), static_cast<std::size_t>(kNbDossiers));
  std::vector<std::string> noms;
  for (const TEnrNCI& enr : liste) noms.push_back(enr.Nom);
  std::sort(noms.begin(), noms.end());
  // On sorted names, adjacent_find reaching the end means that no name occurs twice. Together with
  // the count of 21, each image is there exactly once.
  EXPECT_EQ(std::adjacent_find(noms.begin(), noms.end()), noms.end());
  // the first link of each folder leads on
  EXPECT_EQ(liste.back().Chemin, dossier + "a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/");
#endif
}

TEST(ListerImages, LiensVersDesSystemesDeFichiersDuNoyau_NonParcourus) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no file systems of the kernel's objects among its drives";
#else
  DossierTemporaire d;
  d.Ecrire("a.jpg", "x");
  // devtmpfs tells itself apart from tmpfs only in the mount table
  std::vector<std::string> noyaux = {"/proc", "/sys", "/dev/pts"};
  std::ifstream montages("/proc/self/mountinfo");
  for (std::string ligne; std::getline(montages, ligne);) {
    std::istringstream champs(ligne);
    std::string id, parent, numeros, racine, point;
    // The first five fields of a mountinfo entry end with the mount point. The type of file system
    // comes later, after a lone dash, which is why the whole entry is searched for it instead of
    // reading a fixed field.
    champs >> id >> parent >> numeros >> racine >> point;
    if (ligne.find(" - devtmpfs ") != std::string::npos) noyaux.push_back(point);
  }
  int nbLiens = 0;
  for (const std::string& noyau : noyaux) {
    // Not all of these exist on each system; a container may lack some.
    if (!std::filesystem::is_directory(noyau)) continue;
    std::filesystem::create_directory_symlink(noyau, d.Chemin() / ("lien" + std::to_string(nbLiens++)));
  }
  // Without a single link the checks below would pass without testing anything.
  ASSERT_GT(nbLiens, 0);
  std::size_t nbDossiersLus = 0;
  std::vector<std::string> signales;
  TOptionsListe options = Recursive([&](const std::string& dossier, int) { signales.push_back(dossier); });
  // Keeps the last count told. It must end at 1, the listed folder itself: the linked ones are
  // neither read nor reported as unreadable.
  options.progression = [&](std::size_t dossiers, std::size_t) { nbDossiersLus = dossiers; };

  EXPECT_EQ(Noms(ListerImages(d.Dossier(), options), d.Dossier()), (Liste{"a.jpg"}));
  EXPECT_EQ(nbDossiersLus, 1u);
  EXPECT_TRUE(signales.empty());
  // asked for directly, such a folder lists nothing either
  EXPECT_TRUE(ListerImages("/proc/", Recursive()).empty());
#endif
}

TEST(ListerImages, Progression_ApresChaqueDossierEtDansUnGrandDossier) {
  DossierTemporaire d;
  d.Ecrire("a.jpg", "x");
  d.Ecrire("1/b.jpg", "x");
  d.Ecrire("1/c.txt", "x");
  d.Ecrire("2/c.jpg", "x");
  d.Ecrire("2/d.jpg", "x");
  std::vector<std::pair<std::size_t, std::size_t>> etapes;
  TOptionsListe options = Recursive();
  options.progression = [&](std::size_t dossiers, std::size_t images) { etapes.emplace_back(dossiers, images); };

  ASSERT_EQ(ListerImages(d.Dossier(), options).size(), 4u);
  ASSERT_EQ(etapes.size(), 3u);
  // The first number is the count of folders finished so far, so it goes up by one with each call
  // in this small tree.
  for (std::size_t i = 0; i < etapes.size(); ++i) EXPECT_EQ(etapes[i].first, i + 1);
  // Three folders and four images: "c.txt" is not counted.
  EXPECT_EQ(etapes.back(), (std::pair<std::size_t, std::size_t>{3, 4}));

  // a folder of thousands of entries tells its progress before its end
  DossierTemporaire grand;
  for (int i = 0; i < 3000; ++i) grand.Ecrire(std::to_string(i) + ".jpg", "");
  // The options still hold the callback that writes to this vector, so the steps of the first tree
  // have to go before the second walk.
  etapes.clear();
  ASSERT_EQ(ListerImages(grand.Dossier(), options).size(), 3000u);
  ASSERT_GE(etapes.size(), 3u);
  // Zero folders finished but some images found: the call came from inside the only folder. The
  // last step then counts that folder and its 3000 images.
  EXPECT_EQ(etapes.front().first, 0u);
  EXPECT_GT(etapes.front().second, 0u);
  EXPECT_EQ(etapes.back(), (std::pair<std::size_t, std::size_t>{1, 3000}));
}

TEST(ListerImages, Arret_RendCeQuiEstTrouve) {
  struct Cas {
    const char* titre;
    std::vector<std::string> fichiers;
  };
  std::vector<std::string> milliers;
  for (int i = 0; i < 3000; ++i) milliers.push_back(std::to_string(i) + ".jpg");
  const Cas cas[] = {
      {"entre deux dossiers", {"a.jpg", "1/b.jpg", "2/c.jpg", "2/3/d.jpg", "4/e.jpg"}},
      {"dans un grand dossier", milliers},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.titre);
    DossierTemporaire d;
    for (const std::string& f : c.fichiers) d.Ecrire(f, "");
    // A new flag for each case, since it stays set once raised. The options hold only its address,
    // so it must live as long as the walk.
    std::atomic<bool> arret = false;
    std::size_t nbProgressions = 0;
    std::size_t nbTrouvees = 0;
    TOptionsListe options = Recursive();
    options.arret = &arret;
    options.progression = [&](std::size_t, std::size_t images) {
      ++nbProgressions;
      nbTrouvees = images;
      // Raised from inside the first progress call. The walk has to notice it before telling
      // progress again, which the count of one call checks.
      arret = true;
    };

    const std::vector<TEnrNCI> liste = ListerImages(d.Dossier(), options);
    EXPECT_EQ(nbProgressions, 1u);
    // What was found before the stop is returned, neither dropped nor completed: in the first case
    // that is the single image of the top folder.
    EXPECT_EQ(liste.size(), nbTrouvees);
    EXPECT_LT(liste.size(), c.fichiers.size());
    // The flag is still raised, so a new walk gives nothing from the start.
    EXPECT_TRUE(ListerImages(d.Dossier(), options).empty());
  }
}

TEST(ListerImages, DossierIllisible_SignaleEtIgnore) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows does not make a file unreadable by its POSIX rights";
#else
  DossierTemporaire d;
  d.Ecrire("a.jpg", "x");
  std::vector<std::string> signales;
  std::vector<int> raisons;
  const auto signaler = [&](const std::string& dossier, int erreur) {
    signales.push_back(dossier);
    raisons.push_back(erreur);
  };

  EXPECT_TRUE(ListerImages(d.Dossier() + "absent/", Recursive(signaler)).empty());
  // The folder is reported as it was asked for, with its final separator, and the reason is the
  // errno value of the failure.
  EXPECT_EQ(signales, (Liste{d.Dossier() + "absent/"}));
  EXPECT_EQ(raisons, (std::vector<int>{ENOENT}));

  signales.clear();
  raisons.clear();
  const std::string ferme = d.CreerDossier("ferme");
  // Written before the rights are taken away; afterwards an ordinary user could not create it.
  d.Ecrire("ferme/b.jpg", "x");
  std::filesystem::permissions(d.Chemin() / "ferme", std::filesystem::perms::none);
  // Permission bits do not hold back root, so run as root without this wrapper the folder would be
  // readable and nothing would be reported.
  CommeUtilisateurOrdinaire([&] {
    EXPECT_EQ(Noms(ListerImages(d.Dossier(), Recursive(signaler)), d.Dossier()), (Liste{"a.jpg"}));
    EXPECT_EQ(signales, (Liste{ferme}));
    EXPECT_EQ(raisons, (std::vector<int>{EACCES}));
  });
  // Gives the rights back, without which the folder could not be emptied by an ordinary user.
  std::filesystem::permissions(d.Chemin() / "ferme", std::filesystem::perms::owner_all);
#endif
}

TEST(ListerImages, SansDossier_ListeVide) {
  bool signale = false;
  // An empty path is no folder at all: the list is empty and nothing is reported, unlike an absent
  // folder, which gives ENOENT.
  EXPECT_TRUE(ListerImages("", Recursive([&](const std::string&, int) { signale = true; })).empty());
  EXPECT_FALSE(signale);
}

// The list is sorted folder by folder; whatever the names, it must be the list that a sort of
// all the records by ComparerNCI gives.
TEST(ListerImages, TriParDossiers_CommeLeTriDeTousLesEnregistrements) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows takes no control characters nor bytes that are not UTF-8 in a name";
#else
  struct Cas {
    const char* titre;
    std::vector<std::string> fichiers;  // relative to the temporary folder
    // The default lets most cases leave this out and list the temporary folder itself.
    std::string liste = {};             // the listed folder, relative to the temporary folder
  };
  // Strings are split after "\x01" where a letter from a to f follows, because a hexadecimal
  // escape takes in as many digits as it can: "\x01a" would be one character. The cases look for
  // names where sorting folder by folder could part from sorting whole records: low and high
  // bytes, names that begin others, and equal beginnings of eight bytes or more.
  const Cas cas[] = {
      {"sous-dossier commençant par le caractère 1, entre les images de son parent",
       {"a/\x01"
        "a.jpg",
        "a/\x01"
        "b/y.jpg",
        "a/\x01"
        "b/\x01"
        ".jpg",
        "a/z.jpg", "a/\x01.jpg", "a/b.jpg",
        "\x01"
        "c/d.jpg",
        "e.jpg"}},
      {"sous-dossier commençant par le caractère 1, parent sans image",
       {"a/\x01"
        "b/y.jpg",
        "a/\x01"
        "b/c/z.jpg",
        "a/\x01/x.jpg", "a/b/w.jpg"}},
      {"caractère 1 ailleurs qu'en tête d'un nom de dossier",
       {"x\x01y/a.jpg", "x/a.jpg", "x\x02/a.jpg", "x\x01/a.jpg", "a\x01.jpg", "a.jpg"}},
      {"octets de 128 et plus",
       {"\xC3\xA9t\xC3\xA9/a.jpg", "e/a.jpg", "z/a.jpg", "\xFF/\xFF.jpg", "\x80/a.jpg", "\xFF.jpg", "\x80.jpg", "Z.jpg",
        "\xC3\xA9/\xC3\xA9.jpg", "\xC3\xA9/e.jpg"}},
      {"dossier dont le nom commence celui d'un autre",
       {"a/1.jpg", "a!/1.jpg", "a0/1.jpg", "a /1.jpg", "a\x02/1.jpg", "a/b/1.jpg", "a/b!/1.jpg", "a/b/c/1.jpg",
        "a/b0/1.jpg", "ab/1.jpg", "a.jpg", "a/b.jpg", "a/b.jpg.jpg", "a/B.JPG"}},
      {"noms de même début sur huit octets et plus, ou plus courts",
       {"IMG_0001.JPG", "IMG_0001.jpg", "IMG_0001.JPG.jpg", "IMG_000.JPG", "IMG_00.jpg", "IMG_0001\xC3\xA9.jpg",
        "IMG_0001\x01.jpg", "IMG_0001\x7F.jpg", "IMG_000\xFF.jpg", "a.jpg", "a.jpg.jpg", "a\x01.jpg",
        "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF.jpg", "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x01.jpg",
        "\xFF\xFF\xFF\xFF\xFF\xFF\xFF.jpg"}},
      {"sous-dossiers imbriqués, images à chaque niveau et noms répétés",
       {"r.jpg", "1/r.jpg", "1/2/r.jpg", "1/2/3/r.jpg", "1/2/3/4/r.jpg", "1/2/3/4/s.jpg", "1/2/s.jpg", "1/s.jpg",
        "2/r.jpg", "1/2 /r.jpg", "1/2/3 /r.jpg"}},
      {"dossier listé dont le chemin contient déjà « / » suivi du caractère 1",
       {"\x01r/a.jpg", "\x01r/\x01s/b.jpg", "\x01r/c.jpg", "\x01r/s/d.jpg"},
       "\x01r/"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.titre);
    DossierTemporaire d;
    for (const std::string& f : c.fichiers) d.Ecrire(f, "x");
    const std::string dossier = d.Dossier() + c.liste;
    for (const bool recursif : {false, true}) {
      // every file of the case is an image: the reference is their records, sorted whole
      std::vector<TEnrNCI> reference;
      for (const std::string& f : c.fichiers) {
        // Files outside the listed folder do not belong in the reference; with an empty c.liste
        // the test lets them all through.
        if (!f.starts_with(c.liste)) continue;
        const std::string relatif = f.substr(c.liste.size());
        const std::size_t barre = relatif.rfind('/');
        if (!recursif && barre != std::string::npos) continue;
        // Splits after the last slash: "1/2/r.jpg" has it at 3, so the cut is at 4 and gives the
        // folder "1/2/" and the name "r.jpg". Without a slash the cut is 0 and the folder is the
        // listed one.
        const std::size_t coupe = barre == std::string::npos ? 0 : barre + 1;
        reference.push_back(TEnrNCI{dossier + relatif.substr(0, coupe), relatif.substr(coupe)});
      }
      // The paths of a case are distinct, so no two records compare equal and the sorted reference
      // has only one possible order.
      std::sort(reference.begin(), reference.end(),
                [](const TEnrNCI& a, const TEnrNCI& b) { return ComparerNCI(a, b) < 0; });
      const std::vector<TEnrNCI> liste = ListerImages(dossier, Options(recursif));
      ASSERT_EQ(liste.size(), reference.size());
      for (std::size_t i = 0; i < liste.size(); ++i) {
        EXPECT_EQ(liste[i].Chemin, reference[i].Chemin) << i;
        EXPECT_EQ(liste[i].Nom, reference[i].Nom) << i;
      }
    }
  }
#endif
}

TEST(ComparerNCI, OrdreDesOctets) {
  struct Cas {
    TEnrNCI a;
    TEnrNCI b;
    int attendu;
  };
  // Folder and name are compared as bytes, so "IMG_10" precedes "IMG_9" because "1" is below "9",
  // and accented letters follow "z".
  const Cas cas[] = {
      {{"/p/", "A.JPG"}, {"/p/", "a.jpg"}, -1},                   // case counts, capitals first
      {{"/p/", "IMG_10.JPG"}, {"/p/", "IMG_9.JPG"}, -1},          // no numeric order
      {{"/p/", "zz.jpg"}, {"/p/", "\xC3\xA9t\xC3\xA9.jpg"}, -1},  // bytes above 127 after
      {{"/p/", "Z.JPG"}, {"/p/0/", "a.jpg"}, -1},                 // the folder's own files first
      {{"/p/0 bis/", "a.jpg"}, {"/p/0/", "a.jpg"}, -1},           // a blank sorts below "/"
      {{"/p/", "a.jpg"}, {"/p/", "a.jpg"}, 0},
      {{"/p/", "a.jpg"}, {"/p/", "a.jpgx"}, -1},  // a prefix comes first
      {{"/p/", "b.jpg"}, {"/p/", "a.jpg"}, 1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.a.Chemin + c.a.Nom + " / " + c.b.Chemin + c.b.Nom);
    // The result is exactly -1, 0 or 1, not just a sign, and swapping the arguments must negate
    // it; a comparison failing that would be unfit for std::sort.
    EXPECT_EQ(ComparerNCI(c.a, c.b), c.attendu);
    EXPECT_EQ(ComparerNCI(c.b, c.a), -c.attendu);
  }
}

// The entries handed on while the walk goes are the list, in its order, each once; a tree
// without links to folders has them handed on folder by folder, before the walk ends.
TEST(ListerImages, EntreesRecues_LaListeDansSonOrdre) {
#ifdef _WIN32
  GTEST_SKIP()
      << "mingw's C++ library makes no symbolic links: scripts/windows/essai.sh lists links and their loops under Wine";
#else
  struct Cas {
    const char* titre;
    std::vector<std::string> fichiers;
    std::vector<std::pair<std::string, std::string>> liens;  // link, folder it leads to
    // Says whether entries must arrive in many batches. When false, the number of batches is not
    // checked, only the content and its order.
    bool parDossier;
  };
  const Cas cas[] = {
      {"noms proches",
       {"z.jpg", "a/1.jpg", "a b/2.jpg", "a-b/3.jpg", "a.b/4.jpg", "a/x/5.jpg", "A/6.jpg", "\xC3\xA9/7.jpg",
        "a/x y/8.jpg", "a/x/z/9.jpg", "b/10.jpg"},
       {},
       true},
      {"liens vers des dossiers, dans l'arbre et hors de lui",
       {"a.jpg", "b/1.jpg", "c/2.jpg", "d/3.jpg", "hors/4.jpg", "hors/5/6.jpg"},
       {{"b/vers-c", "c"}, {"lien", "d"}, {"b/vers-hors", "hors"}},
       false},
      {"dossier au nom commencant par le caractere 1",
       {"m.jpg", "z.jpg", "\x01x/n.jpg", "\x01x/o/p.jpg", "q/r.jpg"},
       {},
       false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.titre);
    DossierTemporaire d;
    for (const std::string& f : c.fichiers) d.Ecrire(f, "x");
    // "hors" is moved out of the listed tree: only its link leads to it
    DossierTemporaire ailleurs;
    for (const auto& [lien, cible] : c.liens) {
      std::filesystem::path vers = d.Chemin() / cible;
      if (cible == "hors") {
        // A rename cannot cross file systems, so both temporary folders have to be on the same
        // one.
        std::filesystem::rename(vers, ailleurs.Chemin() / cible);
        vers = ailleurs.Chemin() / cible;
      }
      // Links are made after the files, once the folders they lead to are in their final place.
      std::filesystem::create_directory_symlink(vers, d.Chemin() / lien);
    }
    std::vector<TEnrNCI> recues;
    std::size_t nbEnvois = 0;
    TOptionsListe options = Recursive();
    options.recevoir = [&](std::span<TEnrNCI> entrees) {
      // Copies the entries at once, as a span is only a view and does not own what it shows.
      recues.insert(recues.end(), entrees.begin(), entrees.end());
      ++nbEnvois;
    };
    // With a receiver set, the entries go to it and the returned list stays empty; the second
    // walk, without one, gives the list to compare with.
    EXPECT_TRUE(ListerImages(d.Dossier(), options).empty());
    const std::vector<TEnrNCI> liste = ListerImages(d.Dossier(), Recursive());
    EXPECT_EQ(Noms(recues, d.Dossier()), Noms(liste, d.Dossier()));
    // Guards against two walks that agree but miss images, and shows that linked folders are
    // counted once: each file of the case appears a single time.
    EXPECT_EQ(liste.size(), c.fichiers.size());
    if (c.parDossier) {
      // The case has eleven folders with images, so more than five batches shows that entries were
      // not all kept back until the end.
      EXPECT_GT(nbEnvois, 5u);
    }
  }
#endif
}
