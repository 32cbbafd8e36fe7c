// The input/output floor of a report on a tree: list the tree, and open each file, read its
// first 16 KiB once, close it, on a given number of threads. The walk runs on the main thread
// and hands each path over as soon as it finds it, so that the reads start with the first
// folder. With 0 threads, the walk alone. Prints the wall time in seconds and the number of
// files read (or found).
//   kolvo_plancher_lectures TREE THREADS

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::size_t kTailleLecture = 16 * 1024;

bool Lire(const std::string& chemin, std::vector<char>& tampon) {
  const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool lu = ::pread(fd, tampon.data(), kTailleLecture, 0) > 0;
  ::close(fd);
  return lu;
}

// The paths found by the walk, taken by the readers in the walk's order.
class File {
public:
  void Ajouter(std::string chemin) {
    bool reveiller = false;
    {
      const std::lock_guard verrou(FMutex);
      FChemins.push_back(std::move(chemin));
      reveiller = FEnAttente > 0;
    }
    // a wake-up costs a system call: only for a reader that sleeps
    if (reveiller) FPret.notify_one();
  }
  void Fermer() {
    {
      const std::lock_guard verrou(FMutex);
      FFermee = true;
    }
    FPret.notify_all();
  }
  // False once the walk has ended and every path was taken.
  bool Prendre(std::string& chemin) {
    std::unique_lock verrou(FMutex);
    const auto pret = [this] { return FFermee || FPrise < FChemins.size(); };
    if (!pret()) {
      ++FEnAttente;
      FPret.wait(verrou, pret);
      --FEnAttente;
    }
    if (FPrise >= FChemins.size()) return false;
    chemin = std::move(FChemins[FPrise++]);
    return true;
  }

private:
  std::mutex FMutex;
  std::condition_variable FPret;
  std::vector<std::string> FChemins;
  std::size_t FPrise = 0;
  int FEnAttente = 0;
  bool FFermee = false;
};

template <typename Trouve>
void Parcourir(const std::string& dossier, Trouve& trouve) {
  DIR* d = ::opendir(dossier.c_str());
  if (d == nullptr) return;
  while (const dirent* e = ::readdir(d)) {
    if (e->d_name[0] == '.') continue;
    std::string chemin = dossier + e->d_name;
    if (e->d_type == DT_DIR) {
      Parcourir(chemin + "/", trouve);
    } else {
      trouve(std::move(chemin));
    }
  }
  ::closedir(d);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TREE THREADS\n", argv[0]);
    return 2;
  }
  std::string arbre = argv[1];
  if (arbre.back() != '/') arbre += '/';
  const int nbFils = std::clamp(std::atoi(argv[2]), 0, 256);

  const auto debut = std::chrono::steady_clock::now();
  std::size_t nbLus = 0;
  if (nbFils == 0) {
    auto compter = [&](const std::string&) { ++nbLus; };
    Parcourir(arbre, compter);
  } else if (nbFils == 1) {
    std::vector<char> tampon(kTailleLecture);
    auto lire = [&](std::string chemin) { nbLus += Lire(chemin, tampon) ? 1 : 0; };
    Parcourir(arbre, lire);
  } else {
    File file;
    std::vector<std::size_t> lus(static_cast<std::size_t>(nbFils));
    std::vector<std::thread> fils;
    for (std::size_t i = 0; i < lus.size(); ++i) {
      fils.emplace_back([&file, &n = lus[i]] {
        std::vector<char> tampon(kTailleLecture);
        std::string chemin;
        while (file.Prendre(chemin)) n += Lire(chemin, tampon) ? 1 : 0;
      });
    }
    auto ajouter = [&file](std::string chemin) { file.Ajouter(std::move(chemin)); };
    Parcourir(arbre, ajouter);
    file.Fermer();
    for (std::thread& f : fils) f.join();
    for (const std::size_t n : lus) nbLus += n;
  }
  const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
  std::printf("%.4f %zu\n", secondes, nbLus);
  return 0;
}
