#include "io/Sommeils.h"

// Windows does not count a thread's voluntary waits: the readers keep one thread a core.
bool SommeilsComptes() { return false; }

long Sommeils() { return 0; }
