#include "io/SourceFichier.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <thread>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "DossierTemporaire.h"
#include "FichierLu.h"
#include "io/ContexteLecture.h"
#include "io/OuvertureParDossier.h"
#include "metadata/LireIPTC.h"
#include "metadata/LireImage.h"
#include "metadata/ReglagesRegionaux.h"

TEST(SourceMemoire, LectureHorsBornes_EchoueSansToucherLaDestination) {
  const std::vector<std::uint8_t> octets = {1, 2, 3, 4};
  SourceMemoire source(octets);
  std::uint8_t dest[4] = {9, 9, 9, 9};
  EXPECT_TRUE(source.LireA(2, 2, dest));
  EXPECT_EQ(dest[0], 3);
  dest[0] = 9;
  EXPECT_FALSE(source.LireA(3, 2, dest));
  EXPECT_FALSE(source.LireA(std::numeric_limits<std::uint64_t>::max(), 2, dest));
  EXPECT_FALSE(source.LireA(1, std::numeric_limits<std::size_t>::max(), dest));
  EXPECT_EQ(dest[0], 9);
  EXPECT_TRUE(source.LireA(4, 0, dest));
}

TEST(SourceFichier, LitLaTeteEtAuDela) {
  DossierTemporaire dossier;
  Octets contenu;
  for (std::size_t i = 0; i < SourceFichier::kTailleTete + 100; ++i) contenu.U8(static_cast<std::uint8_t>(i * 7));
  const std::string chemin = dossier.Ecrire("grand.bin", contenu);

  SourceFichier source(chemin);
  ASSERT_TRUE(source.Ouvert());
  EXPECT_EQ(source.Taille(), contenu.size());
  std::uint8_t dest[8];
  // a range that straddles the end of the buffered head
  const std::uint64_t pos = SourceFichier::kTailleTete - 4;
  ASSERT_TRUE(source.LireA(pos, 8, dest));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(dest[i], contenu[pos + static_cast<std::size_t>(i)]);
  EXPECT_FALSE(source.LireA(contenu.size() - 4, 8, dest));
}

TEST(SourceFichier, FichierAbsentOuDossier_NonOuvert) {
  DossierTemporaire dossier;
  EXPECT_FALSE(SourceFichier(dossier.Dossier() + "absent.jpg").Ouvert());
  EXPECT_FALSE(SourceFichier(dossier.CreerDossier("sous.THM")).Ouvert());
  EXPECT_FALSE(EstFichierRegulier(dossier.Dossier() + "sous.THM"));
}

std::size_t NbDescripteurs() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entree : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// The first byte of the file at chemin as SourceFichier reads it, or its failure's errno.
int PremierOctetOuErreur(const std::string& chemin, TContexteLecture& contexte) {
  SourceFichier source(chemin, contexte);
  std::uint8_t octet = 0;
  if (!source.Ouvert() || !source.LireA(0, 1, &octet)) return -source.Erreur();
  return octet;
}

// The failure of a path that goes through a file: Windows says that it is not found.
#ifdef _WIN32
constexpr int kCheminParUnFichier = ENOENT;
#else
constexpr int kCheminParUnFichier = ENOTDIR;
#endif

// Opened within a held folder, each path gives the very file, or the very failure, that the
// whole path gives; and a folder replaced between two batches is read anew.
TEST(OuvertureParDossier, LeFichierDuCheminEntier) {
  DossierTemporaire dossier;
  dossier.Ecrire("a/x", Octets().U8(1));
  dossier.Ecrire("a/y", Octets().U8(2));
  dossier.Ecrire("b/x", Octets().U8(3));
  dossier.CreerDossier("a/sous");
  const std::string d = dossier.Dossier();
  const std::vector<std::pair<std::string, int>> cas = {
      {d + "a/x", 1},
      {d + "a/y", 2},
      {d + "b/x", 3},
      {d + "a/x", 1},
      {d + "a/absent", -ENOENT},
      {d + "absent/x", -ENOENT},
      {d + "a/x/y", -kCheminParUnFichier},
      {d + "a/sous/../y", 2},
      {d + "a/sous", -EISDIR},
      {d + "b/x", 3},
  };
  TContexteLecture contexte;
  {
    TOuvertureParDossier parDossier;
    contexte.Servir(&parDossier, nullptr);
    for (const auto& [chemin, attendu] : cas) EXPECT_EQ(PremierOctetOuErreur(chemin, contexte), attendu) << chemin;
  }

  std::filesystem::rename(d + "a", d + "a.ancien");
  dossier.Ecrire("a/x", Octets().U8(4));
  TOuvertureParDossier parDossier;
  contexte.Servir(&parDossier, nullptr);
  EXPECT_EQ(PremierOctetOuErreur(d + "a/x", contexte), 4);
}

// The head grows and windows move as reads reach them; whatever the order of the reads,
// each gives the file's bytes.
TEST(SourceFichier, LecturesDansLesBlocsDeLaTete_OctetsDuFichier) {
  DossierTemporaire dossier;
  Octets contenu;
  for (std::size_t i = 0; i < SourceFichier::kTailleTete * 2; ++i)
    contenu.U8(static_cast<std::uint8_t>(i * 13 + (i >> 9)));
  const std::string chemin = dossier.Ecrire("grand.bin", contenu);
  constexpr std::size_t kBloc = SourceFichier::kPremiereLectureMemoire;
  const std::pair<std::uint64_t, std::size_t> lectures[] = {
      {3 * kBloc + 5, 10},  // a later block before the ones between
      {kBloc - 2, 4},       // across the first two blocks
      {0, 2},
      {SourceFichier::kTailleTete - 1, 2},  // the head's last byte and the next one
      {SourceFichier::kTailleTete + 7, 3},  // past the head
      {2 * kBloc, kBloc},
      {kBloc + 30000, 8},                         // a window far from the head
      {kBloc + 30000 - 6, 12},                    // across that window's start
      {kBloc + 30000 + 9000, 40},                 // just past that window's end
      {40000, SourceFichier::kTailleTete + 100},  // larger than a window
      {SourceFichier::kTailleTete * 2 - 3, 3},    // the file's last bytes
  };
  SourceFichier source(chemin);
  for (const auto& [position, n] : lectures) {
    std::vector<std::uint8_t> dest(n);
    ASSERT_TRUE(source.LireA(position, n, dest.data())) << position;
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(dest[i], contenu[position + i]) << position + i;
  }

  const std::string petit = dossier.Ecrire("petit.bin", Octets{1, 2, 3});
  SourceFichier court(petit);
  std::uint8_t dest[3] = {};
  EXPECT_TRUE(court.LireA(1, 2, dest));
  EXPECT_EQ(dest[1], 3);
  EXPECT_FALSE(court.LireA(2, 2, dest));
}

// Reads, size questions and moves in any order, near the head, in windows and far beyond,
// give from a file exactly what its bytes in memory give: the same answer, the same bytes.
TEST(SourceFichier, SuiteDeLecturesAuHasard_CommeEnMemoire) {
  DossierTemporaire dossier;
  for (const std::size_t taille : {std::size_t{5000}, std::size_t{70000}, std::size_t{300000}}) {
    SCOPED_TRACE(taille);
    Octets contenu;
    for (std::size_t i = 0; i < taille; ++i) contenu.U8(static_cast<std::uint8_t>(i * 31 + (i >> 11)));
    const std::string chemin = dossier.Ecrire("f" + std::to_string(taille) + ".bin", contenu);
    SourceMemoire memoire(contenu.vecteur());
    SourceFichier fichier(chemin);
    ASSERT_TRUE(fichier.Ouvert());
    std::mt19937 hasard(7);
    std::vector<std::uint8_t> attendu;
    std::vector<std::uint8_t> lu;
    for (int i = 0; i < 3000; ++i) {
      // mostly near the last position, as a walk goes; sometimes anywhere, or past the end
      const std::uint64_t position = hasard() % 4 == 0 ? hasard() % (taille + 5000) : (i * 977u) % (taille + 100);
      const std::size_t n = hasard() % 8 == 0 ? hasard() % 90000 : hasard() % 300;
      if (hasard() % 5 == 0) {
        EXPECT_EQ(fichier.Contient(position + n), memoire.Contient(position + n)) << position + n;
        continue;
      }
      attendu.assign(n, 0xAA);
      lu.assign(n, 0xAA);
      const bool dansMemoire = memoire.LireA(position, n, attendu.data());
      ASSERT_EQ(fichier.LireA(position, n, lu.data()), dansMemoire) << position << " " << n;
      if (dansMemoire) {
        ASSERT_EQ(lu, attendu) << position << " " << n;
      }
    }
    EXPECT_EQ(fichier.Taille(), taille);
  }
}

// A listing takes every entry that is not a folder: a fifo with an image's name must not
// make the opening wait for a writer.
TEST(SourceFichier, Fifo_NonOuvertSansAttendre) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no fifos";
#else
  DossierTemporaire dossier;
  const std::string chemin = dossier.Dossier() + "a.jpg";
  ASSERT_EQ(::mkfifo(chemin.c_str(), 0600), 0);
  EXPECT_FALSE(SourceFichier(chemin).Ouvert());
#endif
}

// Only a regular file is read: a fifo, a device (whose opening may act, and which may have no
// end) or a kernel object reached through a link is closed once seen open, with its reason,
// and no descriptor is left behind.
TEST(SourceFichier, NonOrdinaires_NonLusEtFermes) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no fifos, and no devices among the files";
#else
  DossierTemporaire dossier;
  const std::string d = dossier.Dossier();
  ASSERT_EQ(::mkfifo((d + "fifo.jpg").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", d + "zero.jpg");
  std::filesystem::create_symlink("/proc/self/status", d + "etat.jpg");
  const std::size_t descripteurs = NbDescripteurs();
  TContexteLecture contexte;
  for (const std::string& chemin : {d + "fifo.jpg", d + "zero.jpg", d + "etat.jpg", std::string("/dev/null")}) {
    if (::access(chemin.c_str(), R_OK) != 0) continue;
    SourceFichier source(chemin, contexte);
    EXPECT_FALSE(source.Ouvert()) << chemin;
    EXPECT_EQ(source.Erreur(), kErreurPasFichierOrdinaire) << chemin;
    EXPECT_EQ(source.EnMemoire().size(), 0u) << chemin;
  }
  EXPECT_EQ(NbDescripteurs(), descripteurs);
  EXPECT_EQ(PremierOctetOuErreur(dossier.Ecrire("vrai.jpg", Octets().U8(7)), contexte), 7);
#endif
}

namespace {

// A JPEG whose EXIF model lies off in its APP1 segment, after `ecart` bytes, and whose IPTC
// headline follows `bourrage` bytes of an APP2 segment: the walks reach past the first block
// of the head, or past the head.
Octets JpegEtale(std::uint32_t ecart, std::size_t bourrage) {
  const std::string_view modele = "Modele lointain";
  Octets tiff;
  tiff.Texte("MM").U16BE(42).U32BE(8).U16BE(1);
  tiff.U16BE(0x0110).U16BE(2).U32BE(static_cast<std::uint32_t>(modele.size() + 1)).U32BE(8 + 2 + 12 + 4 + ecart);
  tiff.U32BE(0).Zeros(ecart).Texte(modele).U8(0);
  Octets exif;
  exif.Texte(std::string_view("Exif\0\0", 6)).Ajouter(tiff);
  Octets iptc;
  iptc.Texte(std::string_view("Photoshop 3.0\0", 14)).Texte("8BIM").U16BE(0x0404).U16BE(0).U32BE(9);
  iptc.U8(0x1C).U8(2).U8(105).U16BE(4).Texte("Loin");
  Octets jpeg = Jpeg({SegmentJpeg(0xE1, exif)});
  // segments of at most 65,533 bytes of payload
  for (std::size_t reste = bourrage; reste > 0;) {
    const std::size_t n = std::min<std::size_t>(reste, 60000);
    jpeg.Ajouter(SegmentJpeg(0xE2, Octets().Zeros(n)));
    reste -= n;
  }
  jpeg.Ajouter(SegmentJpeg(0xED, iptc)).U8(0xFF).U8(0xD9);
  return jpeg;
}

}  // namespace

// The opening reads as far as the file before on the same thread needed, so that files laid
// out alike need one read each; files that need less bring it back down.
TEST(SourceFichier, PremiereLecture_CeQueLeFichierPrecedentAVoulu) {
  DossierTemporaire dossier;
  // the IPTC segment lies past 20,000 bytes; the second file holds all it needs in its first
  // 8 KiB, then padding
  const Octets loin = JpegEtale(0, 20000);
  const std::string cheminLoin = dossier.Ecrire("loin.jpg", loin);
  const std::string cheminProche = dossier.Ecrire("proche.jpg", Octets().Ajouter(JpegEtale(0, 0)).Zeros(40000));
  std::thread([&] {
    // the reading thread's context, shared from file to file
    TContexteLecture contexte;
    const auto premiereLecture = [&contexte](const std::string& chemin) {
      SourceFichier source(chemin, contexte);
      TEnrImage enr;
      LireIPTC(source, enr);
      EXPECT_EQ(enr.cLegendeTitre, "Loin");
      return source.EnMemoire().size();
    };
    EXPECT_LT(premiereLecture(cheminLoin), loin.size());
    EXPECT_EQ(premiereLecture(cheminLoin), loin.size());
    std::size_t lus = 0;
    for (int i = 0; i < 200; ++i) lus = premiereLecture(cheminProche);
    // 16 KiB while the reads are seen waiting on the storage
    EXPECT_LE(lus, SourceFichier::kPremiereLectureStockage);
  }).join();
}

// A file of which only the first page is in memory: its short first read from the page cache
// is no end of file. The file is written past the cache, then its first page alone read.
TEST(SourceFichier, TeteEnPartieEnMemoire_PasUneFinDeFichier) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows cannot tell which bytes of a file lie in its cache";
#else
  DossierTemporaire dossier;
  const std::size_t taille = 3 * SourceFichier::kPremiereLectureMax;
  std::unique_ptr<std::uint8_t, decltype(&std::free)> contenu(
      static_cast<std::uint8_t*>(std::aligned_alloc(SourceFichier::kTaillePage, taille)), &std::free);
  for (std::size_t i = 0; i < taille; ++i) contenu.get()[i] = static_cast<std::uint8_t>(i * 11 + (i >> 8));
  const std::string chemin = dossier.Dossier() + "partiel.bin";
  const int direct = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_DIRECT | O_CLOEXEC, 0600);
  if (direct < 0) GTEST_SKIP() << "no direct writes here";
  const bool ecrit = ::write(direct, contenu.get(), taille) == static_cast<ssize_t>(taille);
  ::close(direct);
  if (!ecrit) GTEST_SKIP() << "no direct writes here";
  const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
  std::uint8_t page[SourceFichier::kTaillePage];
  ASSERT_EQ(::pread(fd, page, sizeof page, 0), static_cast<ssize_t>(sizeof page));
  ::close(fd);

  std::thread([&] {
    TContexteLecture contexte;
    {
      // the thread's next first read goes as far as this walk went, past the first page
      SourceFichier source(dossier.Ecrire("autre.bin", Octets().Zeros(taille)), contexte);
      std::uint8_t octet = 0;
      ASSERT_TRUE(source.LireA(SourceFichier::kPremiereLectureMax - 100, 1, &octet));
    }
    SourceFichier source(chemin, contexte);
    std::uint8_t lu[100];
    const std::uint64_t position = SourceFichier::kPremiereLectureMax - 50;
    ASSERT_TRUE(source.LireA(position, sizeof lu, lu));
    for (std::size_t i = 0; i < sizeof lu; ++i) EXPECT_EQ(lu[i], contenu.get()[position + i]) << position + i;
    EXPECT_EQ(source.Taille(), taille);
  }).join();
#endif
}

// The file's head is read block by block and its size asked only when needed: the readers
// must find from a file exactly what they find in its bytes in memory, wherever the
// metadata lie, and for a file cut anywhere.
TEST(SourceFichier, LecteursSurUnFichier_CommeSurSesOctets) {
  DossierTemporaire dossier;
  struct Cas {
    const char* nom;
    std::uint32_t ecart;
    std::size_t bourrage;
    bool coupe;
  };
  const Cas cas[] = {
      {"tout dans le premier bloc", 0, 0, false},
      {"IPTC dans le deuxieme bloc", 0, 20000, false},
      {"modele a cheval sur deux blocs", SourceFichier::kPremiereLectureMemoire - 40, 0, false},
      {"IPTC au-dela de la tete", 0, 70000, false},
      {"modele au-dela du premier bloc, IPTC au-dela de la tete", 40000, 30000, false},
      {"coupe dans le deuxieme bloc", 0, 20000, true},
      {"coupe au-dela de la tete", 30000, 70000, true},
  };
  const TReglagesRegionaux reglages;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Octets jpeg = JpegEtale(c.ecart, c.bourrage);
    if (c.coupe) {
      Octets coupe;
      coupe.Texte(std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size() - 10));
      jpeg = coupe;
    }
    const std::string chemin = dossier.Ecrire("a.jpg", jpeg);

    TEnrImage depuisFichier;
    LireImageFichier(chemin, depuisFichier, reglages);
    LireIPTCFichier(chemin, depuisFichier);
    TEnrImage depuisMemoire;
    SourceMemoire memoire(jpeg.vecteur());
    LireImage(chemin, memoire, depuisMemoire, reglages);
    LireIPTC(memoire, depuisMemoire);

    for (int i = 0; i < kNbItems; ++i)
      EXPECT_EQ(depuisFichier.Item(i), depuisMemoire.Item(i)) << LibellesMD[static_cast<std::size_t>(i)];
    EXPECT_EQ(depuisFichier.bEXIF, depuisMemoire.bEXIF);
    EXPECT_EQ(depuisFichier.bIPTC, depuisMemoire.bIPTC);
    if (!c.coupe) {
      EXPECT_EQ(depuisFichier.cAppareil, "Modele lointain");
      EXPECT_EQ(depuisFichier.cLegendeTitre, "Loin");
    }
  }
}
