#pragma once
// The report as data: the formatted view as lines of styled runs, the raw view as lines of
// text, and where each image of the list stands in both. The views render it and the
// writers save it; one line here is one line of a view.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// One line of the formatted view. It always holds at least one run: an empty line holds a
// single empty run, whose attributes are those of its line break (they set its height).
struct TLigneFormatee {
  int retraitPoints = 0;  // start indent of the line
  std::vector<TSegment> segments;
  bool operator==(const TLigneFormatee&) const = default;

  std::string Texte() const;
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
  void CommencerLigne() { premiersChamps_.push_back(finsChamps_.size()); }
  // Appends a field to the last line begun.
  void AjouterChamp(std::string_view champ) {
    octets_ += champ;
    finsChamps_.push_back(octets_.size());
  }
  // Appends a field shown as champ, whose exact text (for the formats that quote or escape
  // instead of changing it) is exact. Only fields that differ keep a second copy.
  void AjouterChamp(std::string_view champ, std::string_view exact) {
    if (exact != champ) exacts_.emplace_back(finsChamps_.size(), std::string(exact));
    AjouterChamp(champ);
  }

  std::size_t NbLignes() const { return premiersChamps_.size(); }
  std::size_t NbChamps(std::size_t ligne) const { return FinLigne(ligne) - premiersChamps_.at(ligne); }
  std::string_view Champ(std::size_t ligne, std::size_t k) const {
    const std::size_t i = premiersChamps_.at(ligne) + k;
    const std::size_t debut = i == 0 ? 0 : finsChamps_.at(i - 1);
    return std::string_view(octets_).substr(debut, finsChamps_.at(i) - debut);
  }
  // The field as it was before line breaks became blanks.
  std::string_view ChampExact(std::size_t ligne, std::size_t k) const;

  bool operator==(const TVueBrute&) const = default;

private:
  std::size_t FinLigne(std::size_t ligne) const {
    return ligne + 1 < premiersChamps_.size() ? premiersChamps_[ligne + 1] : finsChamps_.size();
  }

  std::string octets_;
  std::vector<std::size_t> finsChamps_;      // where each field ends in octets_
  std::vector<std::size_t> premiersChamps_;  // the index of each line's first field
  std::vector<std::pair<std::size_t, std::string>> exacts_;  // by field index, increasing
};

struct TRapport {
  std::vector<TLigneFormatee> formate;
  TVueBrute brut;                        // header first, then one row per reported image
  std::string separateur;                      // written after every raw field
  std::vector<TEnrPositions> positions;        // one per entry of the image list, in its order
  int nbRapportees = 0;
};

// Line i of the raw view: every field followed by the separator.
std::string LigneBrute(const TRapport& rapport, std::size_t i);
