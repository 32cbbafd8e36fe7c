#include "ListeChemins.h"

#include <cerrno>
#include <filesystem>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

#include "EntreeStandard.h"
#include "metadata/Extensions.h"

namespace {

// Made absolute without resolving links, "." and ".." and repeated "/" removed.
std::string Absolu(const std::string& chemin) {
  return std::filesystem::absolute(chemin).lexically_normal().string();
}

}  // namespace

std::vector<TEnrNCI> ListerChemins(const std::vector<std::string>& chemins, const TOptionsListe& options) {
  std::vector<TEnrNCI> images;
  for (const std::string& chemin : chemins) {
    // the image on standard input: no folder, its name "-"
    if (chemin == kCheminEntreeStandard) {
      images.push_back(TEnrNCI{{}, chemin});
      if (options.recevoir) {
        options.recevoir(images);
        images.clear();
      }
      continue;
    }
    struct stat etat {};
    if (chemin.empty() || ::stat(chemin.c_str(), &etat) != 0) {
      options.signaler(chemin, chemin.empty() ? ENOENT : errno);
      continue;
    }
    std::string absolu = Absolu(chemin);
    if (S_ISDIR(etat.st_mode)) {
      if (absolu.back() != '/') absolu += '/';
      std::vector<TEnrNCI> liste = ListerImages(absolu, options);
      if (images.empty()) {
        images = std::move(liste);
      } else {
        images.insert(images.end(), std::make_move_iterator(liste.begin()), std::make_move_iterator(liste.end()));
      }
      continue;
    }
    // a file: the folder's part keeps its trailing "/", as a listing gives it
    const std::size_t barre = absolu.rfind('/');
    std::string nom = absolu.substr(barre + 1);
    if (!EstTypeImage(nom, options.formatsRecents)) continue;
    images.push_back(TEnrNCI{absolu.substr(0, barre + 1), std::move(nom)});
    if (options.recevoir) {
      options.recevoir(images);
      images.clear();
    }
  }
  return images;
}

bool LireListeChemins(int fd, bool nul, std::vector<std::string>& chemins, std::error_code& erreur) {
  const char fin = nul ? '\0' : '\n';
  std::string morceau;
  char tampon[64 * 1024];
  for (;;) {
    const ssize_t lus = ::read(fd, tampon, sizeof tampon);
    if (lus < 0) {
      if (errno == EINTR) continue;
      erreur = std::error_code(errno, std::generic_category());
      return false;
    }
    if (lus == 0) break;
    for (const char c : std::string_view(tampon, static_cast<std::size_t>(lus))) {
      if (c != fin) {
        morceau += c;
      } else if (!morceau.empty()) {
        chemins.push_back(std::move(morceau));
        morceau.clear();
      }
    }
  }
  if (!morceau.empty()) chemins.push_back(std::move(morceau));
  return true;
}
