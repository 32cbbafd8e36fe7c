#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include "SystemeCommande.h"

namespace {

// The temporary file's name where a signal handler can reach it without allocating.
char gTemporaire[4096];

// Each signal's action before the report's own, given back once the report is in place.
struct sigaction gAvant[NSIG];
bool gRemplace[NSIG];

// A report ended by a signal leaves no temporary file beside the former one: the signal's
// own action is then taken, as if the report had not caught it.
extern "C" void RetirerTemporaireEtFinir(int signal) {
  if (gTemporaire[0] != '\0') ::unlink(gTemporaire);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Every signal whose default action ends the program, SIGKILL and SIGSTOP aside since they
// cannot be caught: those a user or a program sends (SIGINT, SIGTERM, SIGHUP, SIGPIPE,
// SIGUSR1, the real-time signals...) and those of a fault.
bool TermineLeProgramme(int s) {
  switch (s) {
    case SIGHUP:
    case SIGINT:
    case SIGQUIT:
    case SIGILL:
    case SIGTRAP:
    case SIGABRT:
    case SIGBUS:
    case SIGFPE:
    case SIGUSR1:
    case SIGSEGV:
    case SIGUSR2:
    case SIGPIPE:
    case SIGALRM:
    case SIGTERM:
#ifdef SIGSTKFLT
    case SIGSTKFLT:
#endif
    case SIGXCPU:
    case SIGXFSZ:
    case SIGVTALRM:
    case SIGPROF:
    case SIGIO:
#ifdef SIGPWR
    case SIGPWR:
#endif
    case SIGSYS: return true;
    default: return s >= SIGRTMIN && s <= SIGRTMAX;
  }
}

}  // namespace

std::vector<std::string> ArgumentsUtf8(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

bool TenirFluxStandard(int fd, bool& ouvert) {
  ouvert = ::fcntl(fd, F_GETFD) >= 0;
  return ouvert || ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) == fd;
}

void SurveillerInterruptions(const std::string& temporaire) {
  if (temporaire.size() >= sizeof gTemporaire) return;
  std::memcpy(gTemporaire, temporaire.c_str(), temporaire.size() + 1);
  struct sigaction action {};
  action.sa_handler = RetirerTemporaireEtFinir;
  sigemptyset(&action.sa_mask);
  for (int s = 1; s < NSIG; ++s) {
    if (!TermineLeProgramme(s) || ::sigaction(s, nullptr, &gAvant[s]) != 0) continue;
    // a signal ignored by the caller (nohup, a test that makes a full disk fail a write
    // rather than kill) stays ignored
    if (gAvant[s].sa_handler == SIG_IGN) continue;
    gRemplace[s] = ::sigaction(s, &action, nullptr) == 0;
  }
}

void OublierInterruptions() {
  for (int s = 1; s < NSIG; ++s) {
    if (gRemplace[s]) ::sigaction(s, &gAvant[s], nullptr);
    gRemplace[s] = false;
  }
  gTemporaire[0] = '\0';
}

bool EstFichierSpecial(const std::string& chemin) {
  struct stat etat {};
  return ::stat(chemin.c_str(), &etat) == 0 && !S_ISREG(etat.st_mode) && !S_ISDIR(etat.st_mode);
}

int OuvrirEcritureDirecte(const std::string& chemin) {
  return ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

int OuvrirLecture(const std::string& chemin) { return ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC); }

int GenreChemin(const std::string& chemin, TGenreChemin& genre) {
  struct stat etat {};
  if (::stat(chemin.c_str(), &etat) != 0) return errno;
  genre = S_ISDIR(etat.st_mode) ? TGenreChemin::kDossier
                                : (S_ISREG(etat.st_mode) ? TGenreChemin::kFichierOrdinaire : TGenreChemin::kAutre);
  return 0;
}

std::string CheminAbsolu(const std::string& chemin) {
  return std::filesystem::absolute(chemin).lexically_normal().string();
}

bool IdentiteFichier(const std::string& chemin, std::uint64_t& peripherique, std::uint64_t& numero) {
  struct stat etat {};
  if (::stat(chemin.c_str(), &etat) != 0 || !S_ISREG(etat.st_mode)) return false;
  peripherique = etat.st_dev;
  numero = etat.st_ino;
  return true;
}

bool NomAuBoutDesLiens(const std::string& chemin, std::string& nom) {
  std::error_code erreur;
  const std::filesystem::path bout = std::filesystem::canonical(chemin, erreur);
  if (erreur) return false;
  nom = bout.filename().string();
  return true;
}

std::string TexteErreurSysteme(int erreur) {
  static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c != static_cast<locale_t>(nullptr) ? ::strerror_l(erreur, c) : "";
}

std::string NomErreurSysteme(int erreur) {
  const char* nom = ::strerrorname_np(erreur);
  return nom != nullptr ? nom : std::to_string(erreur);
}
