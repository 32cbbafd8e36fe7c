#include "io/SystemesPseudo.h"

// Windows mounts no file system of the kernel's objects among the drives.
bool EstTypePseudo(std::uint32_t) { return false; }

std::optional<std::uint32_t> TypeSysteme(int) { return std::nullopt; }
