/*
 * Turns the paths of the command into image entries, and reads further paths from a list.
 * ListerChemins treats each path as standard input, a folder or a file, and either gathers the
 * entries or hands them to options.recevoir as they come. LireListeChemins cuts a stream read in
 * blocks into paths, carrying an unfinished one over to the next block.
 */
#include "ListeChemins.h"

#include <cerrno>
#include <climits>
#include <string_view>

#include <unistd.h>

#include "EntreeStandard.h"
#include "SystemeCommande.h"
#include "io/Separateurs.h"
#include "metadata/Extensions.h"
#include "metadata/Texte.h"

std::vector<TEnrNCI> ListerChemins(const std::vector<std::string>& chemins, const TOptionsListe& options) {
  std::vector<TEnrNCI> images;
  for (const std::string& chemin : chemins) {
    // the image on standard input: no folder, its name "-"
    if (chemin == kCheminEntreeStandard) {
      images.push_back(TEnrNCI{{}, chemin});
      if (options.recevoir) {
        options.recevoir(images);
        // Emptied after each hand-over, so that no entry is delivered twice and the returned list
        // stays empty.
        images.clear();
      }
      continue;
    }
    TGenreChemin genre{};
    // An empty path is told as ENOENT without asking the system about it.
    const int erreur = chemin.empty() ? ENOENT : GenreChemin(chemin, genre);
    if (erreur != 0) {
      options.signaler(chemin, erreur);
      continue;
    }
    std::string absolu = CheminAbsolu(chemin);
    if (genre == TGenreChemin::kDossier) {
      // The root already ends with a separator; "/photos" becomes "/photos/".
      if (!EstSeparateur(absolu.back())) absolu += kSeparateurDossier;
      std::vector<TEnrNCI> liste = ListerImages(absolu, options);
      if (images.empty()) {
        images = std::move(liste);
      } else {
        images.insert(images.end(), std::make_move_iterator(liste.begin()), std::make_move_iterator(liste.end()));
      }
      continue;
    }
    // a file: the folder's part keeps its trailing separator, as a listing gives it
    std::size_t debutNom = absolu.size();
    while (debutNom > 0 && !EstSeparateur(absolu[debutNom - 1])) --debutNom;
    // For "/photos/a.jpg" the loop stops at 8: the folder is "/photos/" and the name "a.jpg".
    std::string nom = absolu.substr(debutNom);
    if (!EstTypeImage(nom, options.formatsRecents)) continue;
    images.push_back(TEnrNCI{absolu.substr(0, debutNom), std::move(nom)});
    if (options.recevoir) {
      options.recevoir(images);
      images.clear();
    }
  }
  return images;
}

std::size_t LongueurCheminMax() { return PATH_MAX - 1; }

TLectureListe LireListeChemins(int fd, bool nul, std::vector<std::string>& chemins) {
  const char fin = nul ? '\0' : '\n';
  const std::size_t longueurMax = LongueurCheminMax();
  TLectureListe lecture;
  std::string morceau;
  std::size_t ligne = 1;
  const auto refuser = [&](TLectureListe::ERefus refus, std::string_view vue) {
    lecture.refus = refus;
    lecture.ligne = ligne;
    lecture.coupe = vue.size() > TLectureListe::kDebutMontre;
    // A cut at 64 bytes can fall inside a multibyte character, hence the pass through
    // SansCaractereCoupe.
    lecture.debut = lecture.coupe ? SansCaractereCoupe(vue.substr(0, TLectureListe::kDebutMontre)) : vue;
    return lecture;
  };
  char tampon[64 * 1024];
  for (;;) {
    const ssize_t lus = ::read(fd, tampon, sizeof tampon);
    if (lus < 0) {
      if (errno == EINTR) continue;
      lecture.erreur = std::error_code(errno, std::generic_category());
      return lecture;
    }
    if (lus == 0) break;
    std::string_view reste(tampon, static_cast<std::size_t>(lus));
    while (!reste.empty()) {
      const std::size_t finLigne = reste.find(fin);
      const std::string_view partie = reste.substr(0, finLigne);
      // a list written with find -print0 and read without -0: its names would run together
      const std::size_t zero = nul ? std::string_view::npos : partie.find('\0');
      // The zero byte is the reason given only if the name before it fits the bound; otherwise the
      // length test below refuses the line.
      if (zero != std::string_view::npos && morceau.size() + zero <= longueurMax) {
        morceau += partie.substr(0, zero);
        return refuser(TLectureListe::ERefus::kOctetNul, morceau);
      }
      // the line is refused as soon as it goes past the bound, without reading on
      if (morceau.size() + partie.size() > longueurMax) {
        // Keeps one byte past the bound: with a bound of 4095 and 4000 bytes held, 96 more are
        // taken. The subtraction cannot wrap, as morceau never exceeds the bound here.
        morceau += partie.substr(0, longueurMax + 1 - morceau.size());
        return refuser(TLectureListe::ERefus::kTropLongue, morceau);
      }
      morceau += partie;
      if (finLigne == std::string_view::npos) break;
      if (!morceau.empty()) chemins.push_back(std::move(morceau));
      morceau.clear();
      ++ligne;
      reste.remove_prefix(finLigne + 1);
    }
  }
  // The last path counts even without its ending character.
  if (!morceau.empty()) chemins.push_back(std::move(morceau));
  return lecture;
}
