/*
 * Counts the calling thread's voluntary context switches, or 0 if getrusage fails.
 */
#include "io/Sommeils.h"

#include <sys/resource.h>

bool SommeilsComptes() { return true; }

long Sommeils() {
  rusage usage{};
  return ::getrusage(RUSAGE_THREAD, &usage) == 0 ? usage.ru_nvcsw : 0;
}
