#include "io/Descripteurs.h"

#include <dirent.h>
#include <sys/resource.h>

std::optional<std::size_t> LimiteDescripteurs() {
  rlimit limite{};
  if (::getrlimit(RLIMIT_NOFILE, &limite) != 0 || limite.rlim_cur == RLIM_INFINITY) return std::nullopt;
  return static_cast<std::size_t>(limite.rlim_cur);
}

// Counted in the process's table.
std::size_t DescripteursOuverts() {
  DIR* table = ::opendir("/proc/self/fd");
  if (table == nullptr) return 0;
  std::size_t n = 0;
  while (const dirent* entree = ::readdir(table)) {
    if (entree->d_name[0] != '.') ++n;
  }
  ::closedir(table);
  // the table's own descriptor is no longer open
  return n > 0 ? n - 1 : 0;
}
