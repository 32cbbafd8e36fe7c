#include "MemoireAllouee.h"

#include <malloc.h>

#ifdef _WIN32
// the C runtime of Windows tells a block's size by _msize
#define malloc_usable_size _msize
#endif

#include <cstdlib>
#include <new>

namespace {

thread_local TMesureMemoire* tMesure = nullptr;

}  // namespace

TMesureMemoire::TMesureMemoire() : FPrecedente(tMesure) { tMesure = this; }
TMesureMemoire::~TMesureMemoire() { tMesure = FPrecedente; }

// The program's new and delete, through malloc and free, count for the measure under way.
void* operator new(std::size_t n) {
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  if (tMesure != nullptr) tMesure->Allouer(malloc_usable_size(p));
  return p;
}

void operator delete(void* p) noexcept {
  if (p != nullptr && tMesure != nullptr) tMesure->Liberer(malloc_usable_size(p));
  std::free(p);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
