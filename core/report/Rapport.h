#pragma once
// The report as data: the raw view as rows of fields, the formatted view as lines of styled
// runs made on demand from them, and where each image of the list stands in both. The views render it and the
// writers save it; one line here is one line of a view.

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "metadata/EnrImage.h"

// Character styles, combined as a set.
enum Style : unsigned {
  kStyleAucun = 0,
  kStyleGras = 1u << 0,
  kStyleItalique = 1u << 1,
  kStyleSouligne = 1u << 2,
  kStyleBarre = 1u << 3,
};

struct TCouleur {
  std::uint8_t rouge = 0;
  std::uint8_t vert = 0;
  std::uint8_t bleu = 0;
  bool operator==(const TCouleur&) const = default;
};

inline constexpr TCouleur kBleu{0, 0, 255};

// A run of text with one set of character attributes.
struct TSegment {
  std::string texte;  // UTF-8, without line break
  unsigned style = kStyleAucun;
  int taillePoints = 10;
  bool couleurDefaut = true;  // the view's own text colour; couleur is then unused
  TCouleur couleur;
  bool operator==(const TSegment&) const = default;
};

// A run in the view's own colour.
inline TSegment Segment(std::string texte, unsigned style, int taillePoints) {
  TSegment segment;
  segment.texte = std::move(texte);
  segment.style = style;
  segment.taillePoints = taillePoints;
  return segment;
}

// The formatted view indents by levels: 0 for an image's line, 1 for a group's heading, 2
// for an item.
inline constexpr int kPointsParNiveau = 8;
// The level of an indent, which is what a plain text shows of it.
inline int NiveauRetrait(int retraitPoints) {
  return retraitPoints > 0 ? (retraitPoints + kPointsParNiveau / 2) / kPointsParNiveau : 0;
}

// One line of the formatted view. It always holds at least one run: an empty line holds a
// single empty run, whose attributes are those of its line break (they set its height).
struct TLigneFormatee {
  int retraitPoints = 0;  // start indent of the line
  std::vector<TSegment> segments;
  bool operator==(const TLigneFormatee&) const = default;

  std::string Texte() const;
};

// Lines given as they are, read through the same calls as a report's lines, so that one
// writer serves both.
struct TLignesDonnees {
  std::span<const TLigneFormatee> lignes;
  std::size_t NbLignesFormatees() const { return lignes.size(); }
  void RemplirLigneFormatee(std::size_t i, TLigneFormatee& ligne) const { ligne = lignes[i]; }
};

// The lines of one image of the list in both views; -1 when the image was not reported.
struct TEnrPositions {
  std::int32_t LigneFormate = -1;  // its numbered line, the title lines counted
  std::int32_t LigneBrut = -1;     // its separated-values line; line 0 is the header
  bool operator==(const TEnrPositions&) const = default;
};

// The raw view as rows of fields, so that other tabular forms can be written from it
// without splitting on a separator that a value may hold. The fields lie end to end in one
// buffer: a report of many thousand images stays a few allocations.
class TVueBrute {
public:
  void CommencerLigne() { FPremiersChamps.push_back(FFinsChamps.size()); }
  // Appends a field to the last line begun.
  void AjouterChamp(std::string_view champ) {
    FOctets += champ;
    FFinsChamps.push_back(FOctets.size());
  }
  // Appends a field that ecrire(std::string&) appends to the buffer, with no copy between,
  // and returns its size.
  template <typename Ecrire>
  std::size_t AjouterChampPar(const Ecrire& ecrire) {
    const std::size_t debut = FOctets.size();
    ecrire(FOctets);
    FFinsChamps.push_back(FOctets.size());
    return FOctets.size() - debut;
  }
  // Keeps the exact text of the field just added, for the formats that quote or escape
  // instead of changing it (a name holding a line break). Only a field that differs keeps a
  // second copy.
  void RetenirExact(std::string_view exact) {
    const std::size_t i = FFinsChamps.size() - 1;
    const std::size_t debut = i == 0 ? 0 : FFinsChamps[i - 1];
    if (std::string_view(FOctets).substr(debut) != exact) FExacts.emplace_back(i, std::string(exact));
  }
  // Forgets every line, keeping the room they took, for a caller that hands rows on.
  void Vider() {
    FOctets.clear();
    FFinsChamps.clear();
    FPremiersChamps.clear();
    FExacts.clear();
  }

  std::size_t NbLignes() const { return FPremiersChamps.size(); }
  std::size_t NbChamps(std::size_t ligne) const { return FinLigne(ligne) - FPremiersChamps.at(ligne); }
  std::string_view Champ(std::size_t ligne, std::size_t k) const {
    const std::size_t i = FPremiersChamps.at(ligne) + k;
    const std::size_t debut = i == 0 ? 0 : FFinsChamps.at(i - 1);
    return std::string_view(FOctets).substr(debut, FFinsChamps.at(i) - debut);
  }
  // Calls f with each field of the line in turn, for the writers that go through them all.
  template <typename F>
  void PourChaqueChamp(std::size_t ligne, const F& f) const {
    const std::size_t premier = FPremiersChamps.at(ligne);
    const std::size_t fin = FinLigne(ligne);
    std::size_t debut = premier == 0 ? 0 : FFinsChamps[premier - 1];
    for (std::size_t i = premier; i < fin; ++i) {
      f(std::string_view(FOctets).substr(debut, FFinsChamps[i] - debut));
      debut = FFinsChamps[i];
    }
  }
  // The field as it was before line breaks became blanks.
  std::string_view ChampExact(std::size_t ligne, std::size_t k) const;

  bool operator==(const TVueBrute&) const = default;

private:
  std::size_t FinLigne(std::size_t ligne) const {
    return ligne + 1 < FPremiersChamps.size() ? FPremiersChamps[ligne + 1] : FFinsChamps.size();
  }

  std::string FOctets;
  std::vector<std::size_t> FFinsChamps;                      // where each field ends in FOctets
  std::vector<std::size_t> FPremiersChamps;                  // the index of each line's first field
  std::vector<std::pair<std::size_t, std::string>> FExacts;  // by field index, increasing
};

// The formatted view kept small: its lines are made on demand from the raw view's fields,
// which hold every value it shows, and from what only it knows: where each image's block
// begins and which of its groups are shown. A report of many thousand images thus costs a
// few bytes an image beyond its raw view.
class TVueFormatee {
public:
  static constexpr std::uint8_t kGroupeEXIF = 1;
  static constexpr std::uint8_t kGroupeIPTC = 2;

  TVueFormatee() = default;
  // items: bit i for a ticked item; the title shows dossierLu and, when recursive, "...".
  TVueFormatee(const std::bitset<kNbItems>& items, std::string dossierLu, bool recursif);

  // How many ticked items of the EXIF group, then of the IPTC group, hold a value.
  using TNonVides = std::array<std::size_t, 2>;

  // Appends the block of the next reported image, whose raw row is its rank plus one, and
  // returns the line of its numbered line.
  std::size_t AjouterImage(std::uint8_t groupes, const TNonVides& nonVides);

  std::size_t NbLignes() const { return FNbLignes; }
  TLigneFormatee Ligne(const TVueBrute& brut, std::size_t i) const;
  // The same line made in ligne, whose runs keep their room: a writer that goes through
  // every line makes them without allocating.
  void RemplirLigne(const TVueBrute& brut, std::size_t i, TLigneFormatee& ligne) const;
  // The size in points of every run of line i, found without making the line: a view that
  // measures every line's height asks it for each.
  int TaillePoints(std::size_t i) const;
  // The colours that the lines use, in the order they first appear.
  std::vector<TCouleur> Couleurs() const;

  bool operator==(const TVueFormatee&) const = default;

private:
  std::bitset<kNbItems> FItems;
  std::string FDossierLu;
  bool FRecursif = false;
  std::vector<std::uint32_t> FPremieresLignes;  // the numbered line of each block
  std::vector<std::uint8_t> FGroupes;           // the groups each block shows
  std::size_t FNbLignes = 0;                    // the title lines counted once a block is in
};

struct TRapport {
  TVueBrute brut;                        // header first, then one row per reported image
  std::string separateur;                // written after every raw field
  std::vector<TEnrPositions> positions;  // one per entry of the image list, in its order
  int nbRapportees = 0;
  TVueFormatee formatee;  // read through the two functions below

  std::size_t NbLignesFormatees() const { return formatee.NbLignes(); }
  TLigneFormatee LigneFormatee(std::size_t i) const { return formatee.Ligne(brut, i); }
  void RemplirLigneFormatee(std::size_t i, TLigneFormatee& ligne) const { formatee.RemplirLigne(brut, i, ligne); }
};
