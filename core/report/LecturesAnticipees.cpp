#include "report/LecturesAnticipees.h"

#include <algorithm>
#include <system_error>
#include <utility>

#ifdef __linux__
#include <sys/resource.h>
#endif

namespace {

// A reader looks at how its reads went every so many records. When enough of them had to
// sleep, the reads wait on the storage and more readers are started.
constexpr int kLecturesParMesure = 16;
constexpr long kSommeilsSupport = 4;

#ifdef __linux__
// The times this thread slept of its own accord: on a warm cache a read never sleeps; on a
// cold one nearly every opening or first read waits for the storage.
long Sommeils() {
  rusage usage{};
  return ::getrusage(RUSAGE_THREAD, &usage) == 0 ? usage.ru_nvcsw : 0;
}
#endif

}  // namespace

TLecturesAnticipees::TLecturesAnticipees(std::vector<std::string> chemins, TFilsLecture fils, LecteurImage lire,
                                         std::size_t fenetre)
    : chemins_(std::move(chemins)),
      lire_(std::move(lire)),
      taille_(std::max<std::size_t>(fenetre, 1)),
      lotPlace_(std::max<std::size_t>(taille_ / 2, 1)),
      cases_(std::make_unique<Case[]>(taille_)),
      nbFilsMax_(static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max({fils.nbFils, fils.nbFilsMax, 0})),
                                                        chemins_.size()))) {
  // the readers that would be added measure the storage: one at least starts
  const int nbFils = std::clamp(fils.nbFils, std::min(nbFilsMax_, 1), nbFilsMax_);
  mesurer_ = nbFils < nbFilsMax_;
  fils_.reserve(static_cast<std::size_t>(nbFilsMax_));
  // a reader that starts more readers takes the lock too
  const std::lock_guard verrou(mutex_);
  Lancer(nbFils);
}

void TLecturesAnticipees::Lancer(int nbFils) {
  try {
    while (static_cast<int>(fils_.size()) < nbFils) fils_.emplace_back([this] { Travailler(); });
  } catch (const std::system_error&) {
    // the system gives no more threads: those running, and the builder, do the work
  }
}

TLecturesAnticipees::~TLecturesAnticipees() {
  {
    const std::lock_guard verrou(mutex_);
    arret_.store(true);
  }
  place_.notify_all();
  // no reader is started once arret_ is set
  for (std::thread& fil : fils_) fil.join();
}

void TLecturesAnticipees::Travailler() {
#ifdef __linux__
  // Every kLecturesParMesure records, the sleeps of this thread since the last count. The
  // first count only sets the start: a new thread sleeps too while it gets its stack and
  // memory; so does one that has waited for room.
  bool mesurer = mesurer_;
  bool depart = false;
  long sommeils = 0;
  int lues = 0;
#endif
  for (;;) {
    if (arret_.load(std::memory_order_relaxed)) return;
    const std::size_t k = suivante_.fetch_add(1, std::memory_order_relaxed);
    if (k >= chemins_.size()) return;
    if (!APlace(k)) {
      AttendrePlace(k);
      if (arret_.load()) return;
#ifdef __linux__
      depart = false;
      lues = 0;
#endif
    }
    LireEtDeposer(k);
#ifdef __linux__
    if (mesurer && ++lues == kLecturesParMesure) {
      const long maintenant = Sommeils();
      if (depart && maintenant - sommeils >= kSommeilsSupport) {
        Agrandir();
        mesurer = false;
      }
      depart = true;
      sommeils = maintenant;
      lues = 0;
    }
#endif
  }
}

void TLecturesAnticipees::Agrandir() {
  const std::lock_guard verrou(mutex_);
  if (arret_.load()) return;
  agrandi_.store(true, std::memory_order_relaxed);
  Lancer(nbFilsMax_);
}

void TLecturesAnticipees::AttendrePlace(std::size_t k) {
  std::unique_lock verrou(mutex_);
  // seen by the builder after it took a record, or seen by this reader: the room it made
  travailleursEnAttente_.fetch_add(1);
  place_.wait(verrou, [this, k] { return arret_.load() || APlace(k); });
  travailleursEnAttente_.fetch_sub(1);
}

void TLecturesAnticipees::ReveillerTravailleurs() {
  { const std::lock_guard verrou(mutex_); }
  place_.notify_all();
}

void TLecturesAnticipees::LireEtDeposer(std::size_t k) {
  Case& c = cases_[k % taille_];
  // the case holds the texts of a record the builder gave back: the reading reuses them
  try {
    lire_(chemins_[k], c.enr);
  } catch (...) {
    c.erreur = std::current_exception();
  }
  c.prete.store(k + 1);
  if (constructeurAttend_.load() && prises_.load() == k) {
    { const std::lock_guard verrou(mutex_); }
    lue_.notify_one();
  }
}

bool TLecturesAnticipees::PrendreAvance(std::size_t& k) {
  k = suivante_.load(std::memory_order_relaxed);
  do {
    if (k >= chemins_.size() || !APlace(k)) return false;
  } while (!suivante_.compare_exchange_weak(k, k + 1, std::memory_order_relaxed));
  return true;
}

void TLecturesAnticipees::Prendre(const std::string& chemin, TEnrImage& enr) {
  const std::size_t p = prises_.load(std::memory_order_relaxed);
  if (p >= chemins_.size() || chemin != chemins_[p]) {
    lire_(chemin, enr);
    return;
  }
  Suivante(enr);
}

void TLecturesAnticipees::Suivante(TEnrImage& enr) {
  const std::size_t p = prises_.load(std::memory_order_relaxed);
  // past the end, no reader would ever bring a record
  const std::string& chemin = chemins_.at(p);
  if (nbFilsMax_ == 0) {
    lire_(chemin, enr);
    prises_.store(p + 1, std::memory_order_relaxed);
    return;
  }
  Case& c = cases_[p % taille_];
  if (c.prete.load(std::memory_order_acquire) != p + 1) {
    // a reader may sleep for room that the records taken since have made
    if (travailleursEnAttente_.load() > 0) ReveillerTravailleurs();
    // Rather than sleep while its record is being read, the builder reads the next ones while
    // the readers work; once they wait on the storage, its own reads would only hold back the
    // records that are ready, and the readers started since keep the storage busy.
    std::size_t k = 0;
    while (!agrandi_.load(std::memory_order_relaxed) && c.prete.load(std::memory_order_acquire) != p + 1 &&
           PrendreAvance(k)) {
      LireEtDeposer(k);
    }
    if (c.prete.load(std::memory_order_acquire) != p + 1) {
      std::unique_lock verrou(mutex_);
      constructeurAttend_.store(true);
      lue_.wait(verrou, [&c, p] { return c.prete.load() == p + 1; });
      constructeurAttend_.store(false);
    }
  }
  // the record given in goes back to the case, so that no reading allocates its texts anew
  std::swap(enr, c.enr);
  const std::exception_ptr erreur = std::exchange(c.erreur, nullptr);
  prises_.store(p + 1);
  if ((p + 1) % lotPlace_ == 0 && travailleursEnAttente_.load() > 0) ReveillerTravailleurs();
  if (erreur) std::rethrow_exception(erreur);
}

LecteurImage TLecturesAnticipees::Lecteur() {
  return [this](const std::string& chemin, TEnrImage& enr) { Prendre(chemin, enr); };
}
