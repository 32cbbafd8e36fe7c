#include "io/Descripteurs.h"

// The C runtime's table of descriptors (msvcrt) holds 2048 of them; the system's handles
// have no limit of their own that a report could reach.
std::optional<std::size_t> LimiteDescripteurs() { return 2048; }

// Windows does not count them.
std::size_t DescripteursOuverts() { return 0; }
