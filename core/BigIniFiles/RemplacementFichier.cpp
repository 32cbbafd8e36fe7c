#include "BigIniFiles/RemplacementFichier.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Pushes a written file's bytes from the system's cache to the disk.
bool ForcerSurDisque(std::FILE* f) {
#ifdef _WIN32
  return ::_commit(::_fileno(f)) == 0;
#else
  return ::fsync(::fileno(f)) == 0;
#endif
}

// Makes a rename durable: on POSIX systems the new directory entry is only safe once the
// folder itself is synchronised.
void ForcerDossierSurDisque([[maybe_unused]] const fs::path& dossier) {
#ifndef _WIN32
  const int fd = ::open(dossier.empty() ? "." : dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
#endif
}

// Creates a file that did not exist, beside the target; the random part keeps a file left
// by an interrupted save from blocking the next one.
std::FILE* CreerTemporaire(const fs::path& cible, fs::path& temporaire) {
  std::random_device hasard;
  for (int essai = 0; essai < 16; ++essai) {
    char suffixe[24];
    std::snprintf(suffixe, sizeof suffixe, ".tmp-%08x", static_cast<unsigned>(hasard()));
    temporaire = cible;
    temporaire += suffixe;
    // "x": fail rather than reuse a file that already exists
    if (std::FILE* f = std::fopen(temporaire.string().c_str(), "wbx")) return f;
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

}  // namespace

bool RemplacerFichier(const std::string& chemin, std::string_view octets) {
  std::error_code erreur;
  fs::path cible(chemin);
  if (fs::is_symlink(cible, erreur)) {
    const fs::path lien = fs::canonical(cible, erreur);
    if (erreur) return false;
    cible = lien;
  }

  fs::path temporaire;
  std::FILE* f = CreerTemporaire(cible, temporaire);
  if (f == nullptr) return false;

  bool reussi = std::fwrite(octets.data(), 1, octets.size(), f) == octets.size();
  reussi = reussi && std::fflush(f) == 0 && ForcerSurDisque(f);
  reussi = std::fclose(f) == 0 && reussi;

  const fs::file_status ancien = fs::status(cible, erreur);
  if (reussi && fs::is_regular_file(ancien)) {
    fs::permissions(temporaire, ancien.permissions(), fs::perm_options::replace, erreur);
  }
  if (reussi) {
    fs::rename(temporaire, cible, erreur);
    reussi = !erreur;
  }
  if (!reussi) {
    fs::remove(temporaire, erreur);
    return false;
  }
  ForcerDossierSurDisque(cible.parent_path());
  return true;
}
