#include "fichiers/RemplacementFichier.h"

#include <array>
#include <cerrno>
#include <random>
#include <streambuf>

#include "fichiers/CheminUtf8.h"
#include "fichiers/SystemeFichiers.h"

namespace fs = std::filesystem;

namespace {

// Where a symbolic link leads, link after link. A link that leads nowhere yet gives the
// path its last link names, so that the file is made there and the link kept: resolving
// only the folders would put the new file in the place of the link.
fs::path DestinationDuLien(fs::path chemin, std::error_code& erreur) {
  constexpr int kSautsMax = 40;  // as the system's own limit on links in a row
  for (int saut = 0; saut < kSautsMax; ++saut) {
    const fs::file_status etat = fs::symlink_status(chemin, erreur);
    if (etat.type() != fs::file_type::symlink) {
      if (erreur && etat.type() != fs::file_type::not_found) return {};
      erreur.clear();
      return fs::weakly_canonical(chemin, erreur);
    }
    const fs::path lien = fs::read_symlink(chemin, erreur);
    if (erreur) return {};
    chemin = lien.is_absolute() ? lien : chemin.parent_path() / lien;
  }
  erreur = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return {};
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
    if (std::FILE* f = CreerFichierNouveau(temporaire)) return f;
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

}  // namespace

// The stream's buffer: large writes go straight to the file, and the first failed write is
// kept so that the caller learns the system's reason, not only that the stream failed.
class TRemplacementFichier::TTampon : public std::streambuf {
public:
  explicit TTampon(std::FILE* f) : FFichier(f) { setp(FZone.data(), FZone.data() + FZone.size()); }

  int Erreur() const { return FErreur; }

  // Writes what the buffer holds; false once any write failed.
  bool Vider() {
    if (FErreur != 0) return false;
    const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
    if (n > 0 && std::fwrite(pbase(), 1, n, FFichier) != n) {
      FErreur = errno != 0 ? errno : EIO;
      return false;
    }
    setp(FZone.data(), FZone.data() + FZone.size());
    return true;
  }

protected:
  int_type overflow(int_type c) override {
    if (!Vider()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  int sync() override { return Vider() ? 0 : -1; }

private:
  std::FILE* FFichier;
  std::array<char, 64 * 1024> FZone{};
  int FErreur = 0;
};

TRemplacementFichier::TRemplacementFichier(const std::string& chemin) : FCible(CheminDepuisUtf8(chemin)) {
  std::error_code erreur;
  if (fs::is_symlink(FCible, erreur)) {
    FCible = DestinationDuLien(FCible, erreur);
    if (erreur) {
      Echec(erreur);
      return;
    }
  }
  if (const int raison = RaisonDeRefus(FCible); raison != 0) {
    Echec(raison);
    return;
  }
  FFichier = CreerTemporaire(FCible, FTemporaire);
  if (FFichier == nullptr) {
    Echec(errno != 0 ? errno : EIO);
    FTemporaire.clear();
    return;
  }
  FTampon = std::make_unique<TTampon>(FFichier);
  FFlux = std::make_unique<std::ostream>(FTampon.get());
}

TRemplacementFichier::~TRemplacementFichier() {
  if (!FValide) RetirerTemporaire();
}

bool TRemplacementFichier::Ouvert() const { return FFichier != nullptr && !FErreur; }

std::ostream& TRemplacementFichier::Flux() {
  if (!FFlux) {
    // a stream that writes nowhere and says so, for a replacement that could not begin
    FTampon.reset();
    FFlux = std::make_unique<std::ostream>(nullptr);
  }
  return *FFlux;
}

void TRemplacementFichier::Echec(int numero) { Echec(std::error_code(numero, std::generic_category())); }

void TRemplacementFichier::Echec(std::error_code erreur) {
  if (!FErreur) FErreur = erreur;
}

void TRemplacementFichier::RetirerTemporaire() {
  if (FFichier != nullptr) {
    std::fclose(FFichier);
    FFichier = nullptr;
  }
  if (!FTemporaire.empty()) {
    std::error_code ignore;
    fs::remove(FTemporaire, ignore);
    FTemporaire.clear();
  }
}

bool TRemplacementFichier::Valider() {
  if (FValide) return true;
  if (FFichier == nullptr || FErreur) {
    if (!FErreur) Echec(EBADF);
    RetirerTemporaire();
    return false;
  }

  if (!FTampon->Vider()) Echec(FTampon->Erreur());
  if (!FErreur && !*FFlux) Echec(EIO);
  if (!FErreur && std::fflush(FFichier) != 0) Echec(errno);
  if (!FErreur && !ForcerSurDisque(FFichier)) Echec(errno);
  const bool ferme = std::fclose(FFichier) == 0;
  const int raisonFermeture = errno;
  FFichier = nullptr;
  if (!FErreur && !ferme) Echec(raisonFermeture);

  // the target may have been protected while the content was being written
  if (!FErreur) {
    if (const int raison = RaisonDeRefus(FCible); raison != 0) Echec(raison);
  }
  std::error_code erreur;
  const fs::file_status ancien = fs::status(FCible, erreur);
  if (!FErreur && fs::is_regular_file(ancien)) {
    fs::permissions(FTemporaire, ancien.permissions(), fs::perm_options::replace, erreur);
  }
  if (!FErreur) {
    if (const int raison = RemplacerParRenommage(FTemporaire, FCible); raison != 0) Echec(raison);
  }
  if (FErreur) {
    RetirerTemporaire();
    return false;
  }
  FTemporaire.clear();
  FValide = true;
  ForcerDossierSurDisque(FCible.parent_path());
  return true;
}

bool RemplacerFichier(const std::string& chemin, std::string_view octets) {
  TRemplacementFichier remplacement(chemin);
  if (!remplacement.Ouvert()) return false;
  remplacement.Flux().write(octets.data(), static_cast<std::streamsize>(octets.size()));
  return remplacement.Valider();
}

std::error_code RemplacerPar(const std::string& chemin, const std::function<bool(std::ostream&)>& ecrire) {
  // streamed into the file beside the target: a report of many thousand images is never
  // held twice in memory
  TRemplacementFichier fichier(chemin);
  const auto erreur = [&fichier] {
    return fichier.Erreur() ? fichier.Erreur() : std::make_error_code(std::errc::io_error);
  };
  if (!fichier.Ouvert()) return erreur();
  // a content left unfinished is never put in place
  if (!ecrire(fichier.Flux())) return erreur();
  // a stream that failed is refused by Valider, which tells the system's reason
  if (!fichier.Valider()) return erreur();
  return {};
}
