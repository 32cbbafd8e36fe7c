#include "report/ConstruireRapport.h"

#include <array>
#include <string_view>
#include <utility>

#include "metadata/Texte.h"

namespace {

// Line feed, vertical tab, form feed and carriage return, and the first bytes of the UTF-8
// forms of U+0085, U+2028 and U+2029: most texts hold none of them, and every byte of every
// value is looked up here.
constexpr std::array<bool, 256> kPeutCouper = [] {
  std::array<bool, 256> table{};
  for (const unsigned char c : {'\n', '\v', '\f', '\r'}) table[c] = true;
  table[0xC2] = true;
  table[0xE2] = true;
  return table;
}();

bool PeutCouper(char c) { return kPeutCouper[static_cast<unsigned char>(c)]; }

// Appends the text with each line break in it made a blank: one image must stay one line of
// the raw view, and an item one line of the formatted view, or the positions would point at
// the wrong lines. Returns whether a break was made a blank.
bool AjouterSansSaut(std::string& sortie, std::string_view v) {
  std::size_t i = 0;
  while (i < v.size() && !PeutCouper(v[i])) ++i;
  sortie.append(v.data(), i);
  bool change = false;
  while (i < v.size()) {
    const std::string_view reste = v.substr(i);
    std::size_t longueurSaut = 0;
    if (reste[0] >= '\n' && reste[0] <= '\r') {
      longueurSaut = 1;
    } else if (reste.starts_with("\xC2\x85")) {
      longueurSaut = 2;
    } else if (reste.starts_with("\xE2\x80\xA8") || reste.starts_with("\xE2\x80\xA9")) {
      longueurSaut = 3;
    }
    if (longueurSaut > 0) {
      sortie += ' ';
      i += longueurSaut;
      change = true;
    } else {
      sortie += v[i];
      ++i;
    }
  }
  return change;
}

// The text with each line break in it made a blank, as the title shows the folder.
std::string SansSaut(std::string_view v) {
  std::string texte;
  AjouterSansSaut(texte, v);
  return texte;
}

bool AuMoinsUnCoche(const std::bitset<kNbItems>& items, int premier, int dernier) {
  for (int i = premier; i <= dernier; ++i) {
    if (items[static_cast<std::size_t>(i)]) return true;
  }
  return false;
}

// The raw row of each image, and the formatted view's index over them, built image after
// image. Flowing, each row is handed on and forgotten once made.
class Constructeur {
public:
  Constructeur(const TChoixRapport& choix, TRapport& rapport, const RecevoirLigneBrute* recevoir)
      : FChoix(choix),
        FRapport(rapport),
        FRecevoir(recevoir),
        FFormatee(choix.items, SansSaut(choix.dossierLu), choix.lectureRecursive) {
    FExifChoisi = AuMoinsUnCoche(choix.items, kPremierEXIF, kDernierEXIF);
    FIptcChoisi = AuMoinsUnCoche(choix.items, kPremierIPTC, kDernierIPTC);
    for (int k = 0; k < kNbItems; ++k) {
      if (Coche(k)) FCochesDansLOrdre.push_back(k);
    }
  }

  void AjouterEntete() {
    FRapport.brut.CommencerLigne();
    FRapport.brut.AjouterChamp("Chemin");
    FRapport.brut.AjouterChamp("Image");
    for (const int k : FCochesDansLOrdre) FRapport.brut.AjouterChamp(LibellesMD[static_cast<std::size_t>(k)]);
    LigneFaite();
  }

  bool EstRapportee(const TEnrImage& enr) const { return (enr.bEXIF && FExifChoisi) || (enr.bIPTC && FIptcChoisi); }

  // Adds the raw row and the block of a reported image and returns its positions.
  TEnrPositions AjouterImage(const TEnrNCI& image, const TEnrImage& enr) {
    TVueBrute& brut = FRapport.brut;
    brut.CommencerLigne();
    AjouterChemin(image.Chemin);
    bool nomChange = false;
    brut.AjouterChampPar([&](std::string& o) { nomChange = AjouterSansSaut(o, image.Nom); });
    if (nomChange) brut.RetenirExact(image.Nom);
    TVueFormatee::TNonVides nonVides{};
    for (const int k : FCochesDansLOrdre) {
      const std::size_t taille =
          brut.AjouterChampPar([&](std::string& o) { AjouterSansSaut(o, RognerOctets(enr.Item(k))); });
      if (taille > 0) ++nonVides[k <= kDernierEXIF ? 0 : 1];
    }
    std::uint8_t groupes = 0;
    if (enr.bEXIF && FExifChoisi) groupes |= TVueFormatee::kGroupeEXIF;
    if (enr.bIPTC && FIptcChoisi) groupes |= TVueFormatee::kGroupeIPTC;

    TEnrPositions positions;
    positions.LigneFormate = static_cast<std::int32_t>(FFormatee.AjouterImage(groupes, nonVides));
    positions.LigneBrut = static_cast<std::int32_t>(FNbLignesBrutes);
    LigneFaite();
    return positions;
  }

  void Terminer() {
    FRapport.nbRapportees = static_cast<int>(FNbLignesBrutes) - 1;
    if (FChoix.vueFormatee && FRecevoir == nullptr) FRapport.formatee = std::move(FFormatee);
  }

private:
  bool Coche(int item) const { return FChoix.items[static_cast<std::size_t>(item)]; }

  // The images of a folder follow one another: its path is made once for all of them.
  void AjouterChemin(const std::string& chemin) {
    if (chemin != FCheminExact) {
      FCheminExact = chemin;
      FCheminSansSaut.clear();
      FCheminChange = AjouterSansSaut(FCheminSansSaut, chemin);
    }
    FRapport.brut.AjouterChamp(FCheminSansSaut);
    if (FCheminChange) FRapport.brut.RetenirExact(FCheminExact);
  }

  void LigneFaite() {
    ++FNbLignesBrutes;
    if (FRecevoir == nullptr) return;
    (*FRecevoir)(FRapport.brut, FRapport.brut.NbLignes() - 1);
    FRapport.brut.Vider();
  }

  const TChoixRapport& FChoix;
  TRapport& FRapport;
  const RecevoirLigneBrute* FRecevoir;
  TVueFormatee FFormatee;
  std::vector<int> FCochesDansLOrdre;
  bool FExifChoisi = false;
  bool FIptcChoisi = false;
  std::size_t FNbLignesBrutes = 0;
  std::string FCheminExact;
  std::string FCheminSansSaut;
  bool FCheminChange = false;
};

}  // namespace

std::optional<TRapport> ConstruireRapportDepuis(TEntreesListe& images, const TChoixRapport& choix,
                                                const LecteurEntree& lire, const RecevoirLigneBrute* recevoir,
                                                const SignalerProgression& progression,
                                                const std::atomic<bool>* arret) {
  TRapport rapport;
  rapport.separateur = choix.separateur;
  rapport.positions.reserve(images.Connues());
  Constructeur constructeur(choix, rapport, recevoir);
  constructeur.AjouterEntete();

  for (std::size_t i = 0;; ++i) {
    if (arret != nullptr && arret->load(std::memory_order_relaxed)) return std::nullopt;
    const TEnrNCI* image = images.Entree(i);
    if (image == nullptr) break;
    if (progression) progression(i, images.Connues());
    TEnrPositions positions;
    if (images.Cochee(i)) {
      const TEnrImage& enr = lire(i);
      if (constructeur.EstRapportee(enr)) positions = constructeur.AjouterImage(*image, enr);
    }
    rapport.positions.push_back(positions);
  }
  constructeur.Terminer();
  return rapport;
}

std::optional<TRapport> ConstruireRapportDepuis(std::span<const TEnrNCI> images, const std::vector<bool>& cochees,
                                                const TChoixRapport& choix, const LecteurEntree& lire,
                                                const RecevoirLigneBrute* recevoir,
                                                const SignalerProgression& progression,
                                                const std::atomic<bool>* arret) {
  TEntreesTableau entrees(images, cochees);
  return ConstruireRapportDepuis(entrees, choix, lire, recevoir, progression, arret);
}

namespace {

// The full path of each entry, made in one reused string, read into one reused record.
LecteurEntree ParChemin(std::span<const TEnrNCI> images, const LecteurImage& lire) {
  return [images, &lire, chemin = std::string(), enr = TEnrImage()](std::size_t i) mutable -> const TEnrImage& {
    chemin.assign(images[i].Chemin);
    chemin += images[i].Nom;
    lire(chemin, enr);
    return enr;
  };
}

}  // namespace

TRapport ConstruireRapport(std::span<const TEnrNCI> images, const std::vector<bool>& cochees,
                           const TChoixRapport& choix, const LecteurImage& lire,
                           const SignalerProgression& progression) {
  return *ConstruireRapportDepuis(images, cochees, choix, ParChemin(images, lire), nullptr, progression, nullptr);
}
