#include "report/LecturesAnticipees.h"

#include <algorithm>
#include <utility>

TLecturesAnticipees::TLecturesAnticipees(std::vector<std::string> chemins, int nbFils,
                                         LecteurImage lire, std::size_t fenetre)
    : chemins_(std::move(chemins)), lire_(std::move(lire)), cases_(std::max<std::size_t>(fenetre, 1)) {
  for (int i = 0; i < nbFils; ++i) fils_.emplace_back([this] { Travailler(); });
}

TLecturesAnticipees::~TLecturesAnticipees() {
  {
    const std::lock_guard verrou(mutex_);
    arret_ = true;
  }
  libre_.notify_all();
  for (std::thread& fil : fils_) fil.join();
}

void TLecturesAnticipees::Travailler() {
  for (;;) {
    std::size_t k = 0;
    {
      std::unique_lock verrou(mutex_);
      const auto peutLire = [this] {
        return arret_ || suivante_ >= chemins_.size() || suivante_ < prises_ + cases_.size();
      };
      if (!peutLire()) {
        ++travailleursEnAttente_;
        libre_.wait(verrou, peutLire);
        --travailleursEnAttente_;
      }
      if (arret_ || suivante_ >= chemins_.size()) return;
      k = suivante_++;
    }
    LireEtDeposer(k);
  }
}

void TLecturesAnticipees::LireEtDeposer(std::size_t k) {
  Case lue;
  try {
    lire_(chemins_[k], lue.enr);
  } catch (...) {
    lue.erreur = std::current_exception();
  }
  bool reveiller = false;
  {
    const std::lock_guard verrou(mutex_);
    Case& c = cases_[k % cases_.size()];
    c.enr = std::move(lue.enr);
    c.erreur = lue.erreur;
    c.prete = true;
    reveiller = constructeurAttend_ && k == prises_;
  }
  if (reveiller) lue_.notify_one();
}

void TLecturesAnticipees::Prendre(const std::string& chemin, TEnrImage& enr) {
  if (prises_ >= chemins_.size() || chemin != chemins_[prises_]) {
    lire_(chemin, enr);
    return;
  }
  Suivante(enr);
}

void TLecturesAnticipees::Suivante(TEnrImage& enr) {
  // past the end, no worker would ever bring a record
  const std::string& chemin = chemins_.at(prises_);
  if (fils_.empty()) {
    lire_(chemin, enr);
    ++prises_;
    return;
  }
  std::exception_ptr erreur;
  bool reveiller = false;
  {
    std::unique_lock verrou(mutex_);
    Case& c = cases_[prises_ % cases_.size()];
    // rather than sleep while its record is being read, the builder reads the next ones
    while (!c.prete && suivante_ < chemins_.size() && suivante_ < prises_ + cases_.size()) {
      const std::size_t k = suivante_++;
      verrou.unlock();
      LireEtDeposer(k);
      verrou.lock();
    }
    if (!c.prete) {
      constructeurAttend_ = true;
      lue_.wait(verrou, [&c] { return c.prete; });
      constructeurAttend_ = false;
    }
    enr = std::move(c.enr);
    erreur = std::exchange(c.erreur, nullptr);
    c.prete = false;
    ++prises_;
    reveiller = travailleursEnAttente_ > 0;
  }
  if (reveiller) libre_.notify_all();
  if (erreur) std::rethrow_exception(erreur);
}

LecteurImage TLecturesAnticipees::Lecteur() {
  return [this](const std::string& chemin, TEnrImage& enr) { Prendre(chemin, enr); };
}
