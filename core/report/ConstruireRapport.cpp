#include "report/ConstruireRapport.h"

#include <string_view>
#include <utility>

#include "metadata/Texte.h"

namespace {

constexpr int kRetraitImage = 0;
constexpr int kRetraitGroupe = 8;
constexpr int kRetraitElement = 16;
constexpr int kTailleTitre = 12;
constexpr int kTailleImage = 10;
constexpr int kTailleElement = 8;
constexpr std::size_t kNbLignesTitre = 2;

struct PrefixeUnite {
  std::string_view prefixe;
  std::string_view unite;
};

PrefixeUnite PrefixeUniteDe(int item) {
  switch (item) {
    case kFocale:
    case kFocale35:
      return {"", "mm"};
    case kVitesse:
      return {"", "s"};
    case kDiaphragme:
      return {"f/", ""};
    default:
      return {"", ""};
  }
}

TLigneFormatee Ligne(int retrait, std::vector<TSegment> segments) {
  return TLigneFormatee{retrait, std::move(segments)};
}

// Any line break inside a text becomes a blank: one image must stay one line of the raw
// view, and an item one line of the formatted view, or the positions would point at the
// wrong lines. File and folder names may hold them as well as metadata values.
std::string SansSautsDeLigne(std::string_view v) {
  // line feed, vertical tab, form feed and carriage return, and the first bytes of the UTF-8
  // forms of U+0085, U+2028 and U+2029: most texts hold none of them
  const auto peutCouper = [](char c) {
    return (c >= '\n' && c <= '\r') || c == '\xC2' || c == '\xE2';
  };
  std::size_t i = 0;
  while (i < v.size() && !peutCouper(v[i])) ++i;
  std::string valeur(v.substr(0, i));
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
      valeur += ' ';
      i += longueurSaut;
    } else {
      valeur += v[i];
      ++i;
    }
  }
  return valeur;
}

// A metadata value is trimmed as well.
std::string Valeur(std::string_view texte) { return SansSautsDeLigne(RognerOctets(texte)); }

bool AuMoinsUnCoche(const std::bitset<kNbItems>& items, int premier, int dernier) {
  for (int i = premier; i <= dernier; ++i) {
    if (items[static_cast<std::size_t>(i)]) return true;
  }
  return false;
}

// The formatted lines and raw row of one report, built image after image.
class Constructeur {
public:
  Constructeur(const TChoixRapport& choix, TRapport& rapport) : choix_(choix), rapport_(rapport) {
    exifChoisi_ = AuMoinsUnCoche(choix.items, kPremierEXIF, kDernierEXIF);
    iptcChoisi_ = AuMoinsUnCoche(choix.items, kPremierIPTC, kDernierIPTC);
    // the places of the title and of the empty line under it, filled at the end
    if (choix_.vueFormatee) formate_.resize(kNbLignesTitre);
  }

  void AjouterEntete() {
    rapport_.brut.CommencerLigne();
    rapport_.brut.AjouterChamp("Chemin");
    rapport_.brut.AjouterChamp("Image");
    for (int k = 0; k < kNbItems; ++k) {
      if (Coche(k)) rapport_.brut.AjouterChamp(LibellesMD[static_cast<std::size_t>(k)]);
    }
  }

  bool EstRapportee(const TEnrImage& enr) const {
    return (enr.bEXIF && exifChoisi_) || (enr.bIPTC && iptcChoisi_);
  }

  // Adds the block and the raw row of a reported image and returns its positions.
  TEnrPositions AjouterImage(const TEnrNCI& image, const TEnrImage& enr) {
    TEnrPositions positions;
    if (nbLignesFormatees_ > kNbLignesTitre) {
      // the break between two blocks keeps the size and indent of the block before it
      AjouterLigneFormatee([] { return Ligne(kRetraitElement, {Segment("", kStyleAucun, kTailleElement)}); });
    }
    positions.LigneFormate = static_cast<std::int32_t>(nbLignesFormatees_);
    AjouterLigneFormatee([&] {
      return Ligne(kRetraitImage, {Segment(std::to_string(compteur_) + ") " + SansSautsDeLigne(image.Nom) + " :", kStyleGras, kTailleImage)});
    });
    if (enr.bEXIF && exifChoisi_) AjouterGroupe("EXIF", enr, kPremierEXIF, kDernierEXIF);
    if (enr.bIPTC && iptcChoisi_) AjouterGroupe("IPTC", enr, kPremierIPTC, kDernierIPTC);

    positions.LigneBrut = static_cast<std::int32_t>(rapport_.brut.NbLignes());
    rapport_.brut.CommencerLigne();
    rapport_.brut.AjouterChamp(SansSautsDeLigne(image.Chemin), image.Chemin);
    rapport_.brut.AjouterChamp(SansSautsDeLigne(image.Nom), image.Nom);
    for (int k = 0; k < kNbItems; ++k) {
      if (Coche(k)) rapport_.brut.AjouterChamp(Valeur(enr.Item(k)));
    }
    ++compteur_;
    return positions;
  }

  // Fills the title and the empty line under it, or leaves the view empty when no image
  // was reported.
  void Terminer() {
    const int nb = compteur_ - 1;
    rapport_.nbRapportees = nb;
    if (!choix_.vueFormatee) return;
    if (nb == 0) {
      formate_.clear();
      return;
    }
    TSegment titre = Segment("\"" + SansSautsDeLigne(choix_.dossierLu) + (choix_.lectureRecursive ? "..." : "") +
                                 "\" - " + std::to_string(nb) + " image" + (nb > 1 ? "s" : ""),
                             kStyleGras, kTailleTitre);
    titre.couleurDefaut = false;
    titre.couleur = kBleu;
    formate_[0] = Ligne(kRetraitImage, {std::move(titre)});
    // inserted before the first numbered line, it takes that line's attributes
    formate_[1] = Ligne(kRetraitImage, {Segment("", kStyleGras, kTailleImage)});
  }

private:
  bool Coche(int item) const { return choix_.items[static_cast<std::size_t>(item)]; }

  // Counts the line, and makes it only when the formatted view is wanted.
  template <typename Fabrique>
  void AjouterLigneFormatee(const Fabrique& fabrique) {
    ++nbLignesFormatees_;
    if (choix_.vueFormatee) formate_.push_back(fabrique());
  }

  // A group shown gets its heading even when none of its ticked items has a value.
  void AjouterGroupe(std::string_view nom, const TEnrImage& enr, int premier, int dernier) {
    AjouterLigneFormatee(
        [&] { return Ligne(kRetraitGroupe, {Segment(std::string(nom) + " :", kStyleGras, kTailleElement)}); });
    for (int k = premier; k <= dernier; ++k) AjouterElement(k, enr.Item(k));
  }

  void AjouterElement(int item, std::string_view texte) {
    if (!Coche(item) || RognerOctets(texte).empty()) return;
    AjouterLigneFormatee([&] {
      const PrefixeUnite pu = PrefixeUniteDe(item);
      std::string reste = " ";
      reste += pu.prefixe;
      reste += Valeur(texte);
      // the space comes also without a unit, so such a line ends with it
      reste += " ";
      reste += pu.unite;
      return Ligne(kRetraitElement,
                   {Segment(std::string(LibellesMD[static_cast<std::size_t>(item)]) + " :", kStyleSouligne,
                            kTailleElement),
                    Segment(std::move(reste), kStyleAucun, kTailleElement)});
    });
  }

  const TChoixRapport& choix_;
  TRapport& rapport_;
  bool exifChoisi_ = false;
  bool iptcChoisi_ = false;
  int compteur_ = 1;
  std::size_t nbLignesFormatees_ = kNbLignesTitre;  // the title lines counted
  std::vector<TLigneFormatee>& formate_ = rapport_.formate;
};

}  // namespace

TRapport ConstruireRapport(std::span<const TEnrNCI> images, const std::vector<bool>& cochees,
                           const TChoixRapport& choix, const LecteurImage& lire,
                           const SignalerProgression& progression) {
  TRapport rapport;
  rapport.separateur = choix.separateur;
  rapport.positions.reserve(images.size());
  Constructeur constructeur(choix, rapport);
  constructeur.AjouterEntete();

  TEnrImage enr;
  for (std::size_t i = 0; i < images.size(); ++i) {
    if (progression) progression(i, images.size());
    TEnrPositions positions;
    if (i < cochees.size() && cochees[i]) {
      const TEnrNCI& image = images[i];
      lire(image.Chemin + image.Nom, enr);
      if (constructeur.EstRapportee(enr)) positions = constructeur.AjouterImage(image, enr);
    }
    rapport.positions.push_back(positions);
  }
  constructeur.Terminer();
  return rapport;
}
