#include "report/Enumeration.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "io/LectureDossier.h"
#include "io/Separateurs.h"
#include "metadata/Extensions.h"
#include "report/OrdreListe.h"

namespace {

struct HachageIdDossier {
  std::size_t operator()(const TIdDossier& id) const {
    return std::hash<std::uint64_t>()(id.inode * 0x9E3779B97F4A7C15u ^ id.peripherique);
  }
};

// One listing's walk. Each folder is read once, whatever the links that lead to it: the
// folders below the listed one are walked first, and the links to folders only after, so that
// a folder reached both ways keeps its own path; links wait in byte order of their path,
// round after round, so that the same tree always gives the same list.
//
// A folder is read whole before its sub-folders, which are then walked in the order of their
// paths: the folders thus come in the order of the list, each told to `publier` once read,
// until a link to a folder (whose images will come later, in the middle of the list) or a
// sub-folder name that begins with character 1 (which sorts among its parent's images).
class Parcours {
public:
  Parcours(const TOptionsListe& options, std::function<void(GroupeDossier&)> publier)
      : FOptions(options), FPublier(std::move(publier)) {}

  std::vector<GroupeDossier>& Lister(const std::string& racine) {
    std::string chemin = racine;
    Parcourir(chemin, nullptr);
    while (!FLiens.empty() && !Arrete()) {
      std::vector<std::string> tour = std::move(FLiens);
      FLiens.clear();
      std::sort(tour.begin(), tour.end());
      for (std::string& lien : tour) {
        if (Arrete()) break;
        Parcourir(lien, nullptr);
      }
    }
    return FGroupes;
  }

private:
  // Progress is also told within a huge folder, every so many entries.
  static constexpr std::size_t kEntreesEntreProgressions = 1024;

  bool Arrete() const { return FOptions.arret != nullptr && FOptions.arret->load(std::memory_order_relaxed); }

  void Progression() const {
    if (FOptions.progression) FOptions.progression(FNbDossiers, FNbImages);
  }

  // A folder's entries: its images into its group, its sub-folders' names returned, its
  // links to folders kept for later. False when the folder is not to be walked.
  bool LireDossier(const std::string& dossier, const std::uint64_t* peripheriqueParent, std::uint64_t& peripherique,
                   std::vector<std::string>& sousDossiers) {
    TLectureDossier lecture(dossier);
    if (lecture.Erreur() != 0) {
      if (FOptions.signaler) FOptions.signaler(dossier, lecture.Erreur());
      return false;
    }
    if (!FVus.insert(lecture.Id()).second) return false;
    if (FSystemes.EstPseudo(lecture, peripheriqueParent)) return false;
    peripherique = lecture.Id().peripherique;

    FGroupes.push_back(GroupeDossier{dossier, {}});
    std::size_t nbEntrees = 0;
    for (;;) {
      std::string_view nom;
      int erreur = 0;
      if (!lecture.Suivante(nom, erreur)) {
        if (erreur != 0 && FOptions.signaler) FOptions.signaler(dossier, erreur);
        break;
      }
      if (++nbEntrees % kEntreesEntreProgressions == 0) Progression();
      if (Arrete()) return false;
      if (nom.empty() || nom.front() == '.') continue;
      switch (lecture.Genre(dossier)) {
        case TGenreEntree::kDossier:
          if (FOptions.recursif) sousDossiers.emplace_back(nom);
          break;
        case TGenreEntree::kLienDossier:
          if (FOptions.recursif) {
            FLiens.push_back(dossier + std::string(nom) + kSeparateurDossier);
            FEnOrdre = false;
          }
          break;
        case TGenreEntree::kFichier:
          if (EstTypeImage(nom, FOptions.formatsRecents)) {
            FGroupes.back().noms.emplace_back(nom);
            ++FNbImages;
          }
          break;
      }
    }
    return true;
  }

  // dossier: one path text for the whole walk, lengthened on the way down and cut back after.
  void Parcourir(std::string& dossier, const std::uint64_t* peripheriqueParent) {
    if (Arrete()) return;
    std::uint64_t peripherique = 0;
    std::vector<std::string> sousDossiers;
    // the folder is closed before its sub-folders are opened
    if (!LireDossier(dossier, peripheriqueParent, peripherique, sousDossiers)) return;
    ++FNbDossiers;
    Progression();
    // in the order of their paths, whose names end with the separator: "a b/" before "a/"
    const auto avecBarre = [](const std::string& a, const std::string& b) {
      const std::size_t n = std::min(a.size(), b.size());
      const int c = a.compare(0, n, b, 0, n);
      if (c != 0 || a.size() == b.size()) return c < 0;
      const auto barre = static_cast<unsigned char>(kSeparateurDossier);
      return a.size() < b.size() ? barre < static_cast<unsigned char>(b[n]) : static_cast<unsigned char>(a[n]) < barre;
    };
    std::sort(sousDossiers.begin(), sousDossiers.end(), avecBarre);
    if (!sousDossiers.empty() && sousDossiers.front().front() == '\x01') FEnOrdre = false;
    if (FEnOrdre && FPublier) FPublier(FGroupes.back());
    for (const std::string& nom : sousDossiers) {
      const std::size_t taille = dossier.size();
      dossier.append(nom).push_back(kSeparateurDossier);
      Parcourir(dossier, &peripherique);
      dossier.resize(taille);
    }
  }

  const TOptionsListe& FOptions;
  const std::function<void(GroupeDossier&)> FPublier;
  std::vector<GroupeDossier> FGroupes;
  std::unordered_set<TIdDossier, HachageIdDossier> FVus;
  std::vector<std::string> FLiens;
  TSystemesDuParcours FSystemes;
  std::size_t FNbDossiers = 0;
  std::size_t FNbImages = 0;
  bool FEnOrdre = true;  // every folder so far came in the order of the list
};

}  // namespace

std::vector<TEnrNCI> ListerImages(const std::string& dossier, const TOptionsListe& options) {
  std::vector<TEnrNCI> liste;
  // no folder chosen: nothing to list
  if (dossier.empty()) return liste;
  // The folders that come in the list's order are handed on as they are read, their names
  // moved out: they are the start of the list, so the rest is the sorted list of the others.
  std::vector<RangNom> rangs;
  const auto publier = [&](GroupeDossier& g) {
    if (g.noms.empty()) return;
    OrdonnerNoms(g.noms, rangs);
    liste.clear();
    for (const RangNom& r : rangs) liste.push_back(TEnrNCI{g.chemin, std::move(*r.nom)});
    g.noms.clear();
    options.recevoir(liste);
    liste.clear();
  };
  Parcours parcours(options, options.recevoir ? std::function<void(GroupeDossier&)>(publier) : nullptr);
  std::vector<GroupeDossier>& groupes = parcours.Lister(dossier);
  if (!TrierParGroupes(groupes, liste)) {
    liste.clear();
    for (GroupeDossier& g : groupes) {
      for (std::string& nom : g.noms) liste.push_back(TEnrNCI{g.chemin, std::move(nom)});
    }
    std::sort(liste.begin(), liste.end(), [](const TEnrNCI& a, const TEnrNCI& b) { return ComparerNCI(a, b) < 0; });
  }
  if (!options.recevoir) return liste;
  if (!liste.empty()) options.recevoir(liste);
  return {};
}
