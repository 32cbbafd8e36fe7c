// Measures kolvo-report -r on a tree against the input/output floor: list the tree, open
// each file, read its first 64 KiB, close it, on one thread. Warm cache (one run of each
// first), paired runs, median of each; peak memory of the command from the kernel.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Times a walk that reads the head of each file, then the report command run as a child process
// with one and two threads, and prints medians, rates and ratios. The walk runs in this process,
// so its CPU time is the difference of two readings, while a child's usage comes from waiting for
// it. main first runs all three once, which also gives the file count behind the printed rates,
// and stops if the two reports differ. The timed rounds then send the reports to /dev/null.
extern char** environ;

namespace {

using Horloge = std::chrono::steady_clock;

constexpr std::size_t kTailleTete = 64 * 1024;

// Counts the files that gave at least one byte, so empty or unreadable ones are left out. dossier
// must end with '/', since names are appended to it directly, and tampon, shared by the whole
// recursion, must hold kTailleTete bytes.
std::size_t Plancher(const std::string& dossier, std::vector<char>& tampon) {
  std::size_t nb = 0;
  DIR* d = ::opendir(dossier.c_str());
  if (d == nullptr) return 0;
  while (const dirent* e = ::readdir(d)) {
    // Skips hidden names and also "." and "..", which would otherwise send the recursion back into
    // the same folders.
    if (e->d_name[0] == '.') continue;
    const std::string chemin = dossier + e->d_name;
    if (e->d_type == DT_DIR) {
      nb += Plancher(chemin + "/", tampon);
      continue;
    }
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    if (::read(fd, tampon.data(), kTailleTete) > 0) ++nb;
    ::close(fd);
  }
  ::closedir(d);
  return nb;
}

struct Mesure {
  double secondes = 0;
  double cpu = 0;  // user and system time: less sensitive than the wall time to a busy machine
  long maxKo = 0;
};

double Secondes(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }
double Cpu(const rusage& u) { return Secondes(u.ru_utime) + Secondes(u.ru_stime); }

Mesure MesurerPlancher(const std::string& arbre, std::vector<char>& tampon) {
  // RUSAGE_SELF accumulates since the process started, hence a reading on each side of the walk.
  // maxKo stays 0 here.
  rusage avant{};
  rusage apres{};
  ::getrusage(RUSAGE_SELF, &avant);
  const Horloge::time_point debut = Horloge::now();
  Plancher(arbre, tampon);
  Mesure m;
  m.secondes = std::chrono::duration<double>(Horloge::now() - debut).count();
  ::getrusage(RUSAGE_SELF, &apres);
  m.cpu = Cpu(apres) - Cpu(avant);
  return m;
}

// The wall time covers the child's start and exit as well as its work. A failed start or a
// non-zero exit ends the benchmark, so no failed run enters the medians.
Mesure Commande(const std::vector<std::string>& arguments, const char* sortie) {
  std::vector<char*> argv;
  // These pointers borrow the strings of arguments, which must outlive the spawn; the null pointer
  // added after them ends the array.
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, sortie, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const Horloge::time_point debut = Horloge::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::perror("posix_spawn");
    std::exit(1);
  }
  int etat = 0;
  rusage usage{};
  ::wait4(pid, &etat, 0, &usage);
  Mesure m;
  m.secondes = std::chrono::duration<double>(Horloge::now() - debut).count();
  m.cpu = Cpu(usage);
  m.maxKo = usage.ru_maxrss;
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(etat) || WEXITSTATUS(etat) != 0) {
    std::fprintf(stderr, "kolvo-report failed\n");
    std::exit(1);
  }
  return m;
}

// Sorts its own copy. v must not be empty; with 7 values it returns the fourth, with 4 the third,
// not an average.
double Mediane(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

bool MemesOctets(const char* a, const char* b) {
  FILE* fa = std::fopen(a, "rb");
  FILE* fb = std::fopen(b, "rb");
  bool egaux = fa != nullptr && fb != nullptr;
  while (egaux) {
    const int ca = std::fgetc(fa);
    const int cb = std::fgetc(fb);
    // Compared before the end test, so a shorter file counts as different: "ab" against "abc"
    // gives EOF against 'c'.
    if (ca != cb) egaux = false;
    if (ca == EOF) break;
  }
  if (fa) std::fclose(fa);
  if (fb) std::fclose(fb);
  return egaux;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TREE KOLVO-REPORT [ROUNDS]\n", argv[0]);
    return 2;
  }
  std::string arbre = argv[1];
  if (arbre.back() != '/') arbre += '/';
  const std::string commande = argv[2];
  // atoi gives 0 for text that is no number; the minimum of 1 keeps the medians from empty
  // vectors.
  const int tours = argc > 3 ? std::max(1, std::atoi(argv[3])) : 7;
  std::vector<char> tampon(kTailleTete);

  const std::vector<std::string> un = {commande, "-r", "-j", "1", arbre};
  const std::vector<std::string> deux = {commande, "-r", "-j", "2", arbre};
  const std::string sortie1 = "/tmp/kolvo-bench-1.txt";
  const std::string sortie2 = "/tmp/kolvo-bench-2.txt";

  // warm the cache and check that both ways give the same report
  const std::size_t nbFichiers = Plancher(arbre, tampon);
  Commande(un, sortie1.c_str());
  Commande(deux, sortie2.c_str());
  if (!MemesOctets(sortie1.c_str(), sortie2.c_str())) {
    std::fprintf(stderr, "the reports of one and two threads differ\n");
    return 1;
  }

  std::vector<double> tPlancher, tUn, tDeux, cPlancher, cUn, cDeux;
  long maxUn = 0, maxDeux = 0;
  for (int t = 0; t < tours; ++t) {
    const Mesure p = MesurerPlancher(arbre, tampon);
    tPlancher.push_back(p.secondes);
    cPlancher.push_back(p.cpu);
    const Mesure m1 = Commande(un, "/dev/null");
    tUn.push_back(m1.secondes);
    cUn.push_back(m1.cpu);
    maxUn = std::max(maxUn, m1.maxKo);
    const Mesure m2 = Commande(deux, "/dev/null");
    tDeux.push_back(m2.secondes);
    cDeux.push_back(m2.cpu);
    maxDeux = std::max(maxDeux, m2.maxKo);
  }
  // Ratios are quotients of medians: with p = 0.5 s, a = 1 s and 1000 files, the -j 1 line shows
  // 1000 files/s and 2.00x.
  const double p = Mediane(tPlancher), a = Mediane(tUn), b = Mediane(tDeux);
  const double n = static_cast<double>(nbFichiers);
  std::printf("%zu files, %d paired rounds, medians (wall time; CPU time, user + system)\n", nbFichiers, tours);
  std::printf("  floor (open, read 64 KiB, close)  %7.3f s %7.0f files/s            CPU %6.3f s\n", p, n / p,
              Mediane(cPlancher));
  std::printf("  kolvo-report -r -j 1              %7.3f s %7.0f files/s %5.2fx floor  CPU %6.3f s  peak %ld MB\n", a,
              n / a, a / p, Mediane(cUn), maxUn / 1024);
  std::printf("  kolvo-report -r -j 2              %7.3f s %7.0f files/s %5.2fx floor  CPU %6.3f s  peak %ld MB\n", b,
              n / b, b / p, Mediane(cDeux), maxDeux / 1024);
  return 0;
}
