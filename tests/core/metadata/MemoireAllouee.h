#pragma once
// The memory that the code under test allocates with new on this thread: the peak, above
// what was held when the measure began, while a TMesureMemoire lives.

#include <cstddef>

class TMesureMemoire {
public:
  TMesureMemoire();
  ~TMesureMemoire();
  TMesureMemoire(const TMesureMemoire&) = delete;
  TMesureMemoire& operator=(const TMesureMemoire&) = delete;

  std::size_t Pic() const { return FPic; }

  void Allouer(std::size_t n) {
    FCourant += static_cast<long long>(n);
    if (FCourant > static_cast<long long>(FPic)) FPic = static_cast<std::size_t>(FCourant);
  }
  void Liberer(std::size_t n) { FCourant -= static_cast<long long>(n); }

private:
  long long FCourant = 0;
  std::size_t FPic = 0;
  TMesureMemoire* FPrecedente;
};
