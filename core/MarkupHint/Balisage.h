#pragma once
// The line-based markup of the hint texts, without any toolkit: tag search, lines, spans
// and widths. Text is UTF-8; widths and heights come from a measurer, drawing goes to a
// painter, so that a window, a table of cases or a fuzzer can drive the same code.
//
// Markup, line by line (CR, LF or CR LF end a line; no tag spans two lines):
//   opening tag "<" placement style ">", closing tag "</" any two characters "/>";
//   placement C centred, P centred between two rules (the text grows 32 pixels wider),
//   L a rule in place of the text, anything else inline;
//   style G bold, S underline, T both, anything else regular.
// Malformed markup is drawn literally from the first tag that fails, tags included.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class TStyleBalise { Normal, Gras, Souligne, GrasSouligne };

// The style that a style letter asks for; only the upper-case letters have an effect.
TStyleBalise StyleDeLettre(char lettre);

// Widths and heights in pixels. Each text given is a whole span or a whole line, never a
// piece of a UTF-8 sequence, so that a measurer may apply kerning within it.
class IMesureurBalisage {
public:
  virtual ~IMesureurBalisage() = default;
  virtual int Largeur(std::string_view texte, TStyleBalise style) const = 0;
  // The height of a line of text in the regular style.
  virtual int Hauteur(std::string_view texte) const = 0;
};

class IPeintreBalisage {
public:
  virtual ~IPeintreBalisage() = default;
  // Draws texte with its top-left corner at (x, y).
  virtual void Texte(int x, int y, std::string_view texte, TStyleBalise style) = 0;
  // A one-pixel horizontal rule from x1 up to x2, x2 itself left out (x2 may lie left of x1).
  virtual void Trait(int x1, int x2, int y) = 0;
};

struct TRectangleBalisage {
  int Gauche = 0;
  int Haut = 0;
  int Droite = 0;
  int Bas = 0;
};

// A tag found by ChercherBalise: its byte offset and byte length in the text searched, and
// for an opening tag its two letters. A letter that is not ASCII keeps its first byte,
// which matches no letter of the markup.
struct TBaliseTrouvee {
  std::size_t Position = std::string_view::npos;
  std::size_t Longueur = 0;
  char Placement = 0;
  char Style = 0;

  bool Trouvee() const { return Position != std::string_view::npos; }
};

// The first opening tag (ouvrante) or closing tag of reste, if it is well formed: the first
// "<" (or "</") of reste must begin the tag and the first ">" (or "/>") must end it, with
// exactly two characters between. Otherwise nothing is found.
TBaliseTrouvee ChercherBalise(bool ouvrante, std::string_view reste);

// The lines of a text, cut at CR, LF and CR LF; a break at the very end opens no new line.
std::vector<std::string_view> DecouperLignes(std::string_view texte);

// One measuring or painting pass over a hint text. FLignes keeps the last text's lines
// without tags.
class TBalisage {
public:
  // peintre may be null when the object only measures.
  explicit TBalisage(const IMesureurBalisage& mesureur, IPeintreBalisage* peintre = nullptr);

  // Measures (peindre false: texte becomes the lines without tags joined by CR) or paints
  // texte within rect. Returns the widest line's width, 32 more when a P tag was met; the
  // widest line is only measured, so painting returns 0 or 32.
  int TraiterTexte(bool peindre, std::string& texte, const TRectangleBalisage& rect);

  // Draws or measures one line within the pass's state; returns the line without tags.
  std::string TraiterLigne(std::string_view ligne);

  const std::vector<std::string>& Lignes() const { return FLignes; }

private:
  void Dessiner(int x, int y, std::string_view texte, TStyleBalise style);

  const IMesureurBalisage& FMesureur;
  IPeintreBalisage* FPeintre;
  std::vector<std::string> FLignes;

  // the pass's state
  bool FPeindre = false;
  TRectangleBalisage FRect;
  int FY = 0;
  int FLigneLaPlusLarge = 0;
  bool FRegleCentreeVue = false;
};

// The measure of a hint text: the widest line (32 more with a P span) and its lines without tags.
struct TMesureBalisage {
  int Largeur = 0;
  std::vector<std::string> Lignes;
};
TMesureBalisage MesurerBalisage(const IMesureurBalisage& mesureur, std::string_view texte);

void PeindreBalisage(const IMesureurBalisage& mesureur, IPeintreBalisage& peintre, std::string_view texte,
                     const TRectangleBalisage& rect);

// The text a hint says, without its markup: its lines without tags, joined by "\n"; what a
// screen reader reads of a hint.
std::string TexteSansBalisage(std::string_view texte);
