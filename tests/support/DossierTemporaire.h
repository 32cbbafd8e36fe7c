#pragma once
// A temporary folder removed with everything in it when the test ends.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "Octets.h"
#include "fichiers/CheminUtf8.h"
#include "io/Separateurs.h"

// What names the system's files may have: Windows' tell no case apart, and hold no control
// characters nor bytes that are not UTF-8.
#ifdef _WIN32
inline constexpr bool kNomsSelonLaCasse = false;
inline constexpr bool kNomsDeTousOctets = false;
#else
inline constexpr bool kNomsSelonLaCasse = true;
inline constexpr bool kNomsDeTousOctets = true;
#endif

class DossierTemporaire {
public:
  DossierTemporaire() {
    std::random_device hasard;
    FChemin = std::filesystem::temp_directory_path() /
              ("kolvo-test-" + std::to_string(hasard()) + "-" + std::to_string(hasard()));
    std::filesystem::create_directories(FChemin);
  }
  ~DossierTemporaire() {
    std::error_code ignore;
    std::filesystem::remove_all(FChemin, ignore);
  }
  DossierTemporaire(const DossierTemporaire&) = delete;
  DossierTemporaire& operator=(const DossierTemporaire&) = delete;

  const std::filesystem::path& Chemin() const { return FChemin; }
  // The folder's path as the program writes folders: with a trailing separator.
  std::string Dossier() const { return Utf8DuChemin(FChemin) + kSeparateurDossier; }

  // Writes a file (creating its folders) and returns its full path.
  std::string Ecrire(std::string_view nom, const Octets& contenu) const {
    const std::filesystem::path p = FChemin / CheminDepuisUtf8(std::string(nom));
    std::filesystem::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(contenu.data()), static_cast<std::streamsize>(contenu.size()));
    return Utf8DuChemin(p);
  }
  std::string Ecrire(std::string_view nom, std::string_view texte) const { return Ecrire(nom, Octets().Texte(texte)); }
  std::string CreerDossier(std::string_view nom) const {
    const std::filesystem::path p = FChemin / CheminDepuisUtf8(std::string(nom));
    std::filesystem::create_directories(p);
    return Utf8DuChemin(p) + kSeparateurDossier;
  }

private:
  std::filesystem::path FChemin;
};
