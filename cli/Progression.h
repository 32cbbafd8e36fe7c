#pragma once
// kolvo-report's progress line on standard error.

#include <chrono>
#include <cstddef>
#include <cstdio>

#include <unistd.h>

// Progress on a terminal, once the run has lasted a second; nothing otherwise, so that
// scripts and logs see only the report and the errors.
class Progression {
public:
  Progression() : FActive(::isatty(STDERR_FILENO) == 1), FDebut(Horloge::now()) {}
  ~Progression() {
    if (FAffichee) std::fputs("\r\033[K", stderr);
  }
  Progression(const Progression&) = delete;
  Progression& operator=(const Progression&) = delete;

  void operator()(std::size_t i, std::size_t n) {
    if (!FActive) return;
    const Horloge::time_point maintenant = Horloge::now();
    if (maintenant - FDebut < std::chrono::seconds(1)) return;
    if (FAffichee && maintenant - FDerniere < std::chrono::milliseconds(100)) return;
    FDerniere = maintenant;
    FAffichee = true;
    std::fprintf(stderr, "\rLecture des images : %zu / %zu", i + 1, n);
    std::fflush(stderr);
  }

private:
  using Horloge = std::chrono::steady_clock;
  bool FActive;
  bool FAffichee = false;
  Horloge::time_point FDebut;
  Horloge::time_point FDerniere;
};
