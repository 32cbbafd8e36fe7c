#include "io/Descripteurs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "DossierTemporaire.h"
#include "JpegMetadonnees.h"
#include "io/SourceFichier.h"
#include "report/Enumeration.h"

namespace {

#ifndef _WIN32
// Every descriptor the limit allows taken, under a limit lowered for the test; two of them
// given back, as a reader would, a moment after the start: an opening meanwhile finds none.
class PenuriePassagere {
public:
  PenuriePassagere() {
    // The thread runs before the descriptors are taken: the sanitizers' own checks at its
    // start need a descriptor or two.
    FRendre = std::thread([this] {
      FDemarre.count_down();
      FTousPris.wait();
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      for (int i = 0; i < 2; ++i) {
        ::close(FPris.back());
        FPris.pop_back();
        SignalerDescripteurRendu();
      }
    });
    FDemarre.wait();
    ::getrlimit(RLIMIT_NOFILE, &FLimite);
    int fin = 0;
    for (const auto& entree : std::filesystem::directory_iterator("/proc/self/fd")) {
      fin = std::max(fin, std::stoi(entree.path().filename().string()) + 1);
    }
    const rlimit reduite{static_cast<rlim_t>(fin + 8), FLimite.rlim_max};
    ::setrlimit(RLIMIT_NOFILE, &reduite);
    for (int fd; (fd = ::dup(STDERR_FILENO)) >= 0;) FPris.push_back(fd);
    FTousPris.count_down();
  }
  ~PenuriePassagere() {
    FRendre.join();
    for (const int fd : FPris) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &FLimite);
  }
  PenuriePassagere(const PenuriePassagere&) = delete;
  PenuriePassagere& operator=(const PenuriePassagere&) = delete;

  bool Penurie() const { return !FPris.empty(); }

private:
  rlimit FLimite{};
  std::vector<int> FPris;
  std::latch FDemarre{1};
  std::latch FTousPris{1};
  std::thread FRendre;
};
#endif

}  // namespace

// A shortage of descriptors that passes is never a result: an image opened, a folder walked
// while there are none wait for those given back.
TEST(Descripteurs, PenuriePassagere_NiImageNiDossierPerdus) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no limit on open files to lower for a test";
#else
#ifdef KOLVO_SANITIZE
  GTEST_SKIP() << "the sanitizers open a pipe of their own to check an object's type: with no "
                  "descriptor left, they take every object for a bad one";
#endif
  DossierTemporaire dossier;
  const std::string image = dossier.Ecrire("a.jpg", JpegMetadonnees("Modele"));
  {
    const PenuriePassagere penurie;
    ASSERT_TRUE(penurie.Penurie());
    SourceFichier source(image);
    EXPECT_TRUE(source.Ouvert()) << source.Erreur();
  }
  {
    const PenuriePassagere penurie;
    std::vector<int> erreurs;
    TOptionsListe options;
    options.signaler = [&](const std::string&, int erreur) { erreurs.push_back(erreur); };
    const std::vector<TEnrNCI> liste = ListerImages(dossier.Dossier(), options);
    EXPECT_EQ(liste.size(), 1u);
    EXPECT_TRUE(erreurs.empty());
  }
#endif
}
