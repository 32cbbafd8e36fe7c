#include "report/EcrireRTF.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "metadata/Texte.h"

namespace {

constexpr int kTwipsParPoint = 20;
constexpr int kDemiPointsParPoint = 2;

// The code points of strict UTF-8.
std::vector<char32_t> PointsDeCode(std::string_view utf8) {
  std::vector<char32_t> points;
  points.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto octet = [&](std::size_t k) { return static_cast<std::uint8_t>(utf8[k]); };
    const std::uint8_t c = octet(i);
    if (c < 0x80) {
      points.push_back(c);
      i += 1;
    } else if (c < 0xE0) {
      points.push_back(static_cast<char32_t>(((c & 0x1F) << 6) | (octet(i + 1) & 0x3F)));
      i += 2;
    } else if (c < 0xF0) {
      points.push_back(
          static_cast<char32_t>(((c & 0x0F) << 12) | ((octet(i + 1) & 0x3F) << 6) | (octet(i + 2) & 0x3F)));
      i += 3;
    } else {
      points.push_back(static_cast<char32_t>(((c & 0x07) << 18) | ((octet(i + 1) & 0x3F) << 12) |
                                             ((octet(i + 2) & 0x3F) << 6) | (octet(i + 3) & 0x3F)));
      i += 4;
    }
  }
  return points;
}

// \uN takes a signed 16-bit N; the character after it is what readers without Unicode show.
void AjouterUnite(std::string& rtf, char16_t unite, char32_t point) {
  const int n = unite > 0x7FFF ? static_cast<int>(unite) - 0x10000 : static_cast<int>(unite);
  rtf += "\\u";
  rtf += std::to_string(n);
  if (point >= 0xA0 && point <= 0xFF) {
    // Latin-1 letters have the same code in the document's ANSI code page
    static constexpr char kHex[] = "0123456789abcdef";
    rtf += "\\'";
    rtf += kHex[point >> 4];
    rtf += kHex[point & 0xF];
  } else {
    rtf += '?';
  }
}

void AjouterPoint(std::string& rtf, char32_t point) {
  switch (point) {
    case U'\\': rtf += "\\\\"; return;
    case U'{': rtf += "\\{"; return;
    case U'}': rtf += "\\}"; return;
    case U'\t': rtf += "\\tab "; return;
    default: break;
  }
  if (point >= 0x20 && point < 0x7F) {
    rtf += static_cast<char>(point);
  } else if (point < 0x10000) {
    AjouterUnite(rtf, static_cast<char16_t>(point), point);
  } else {
    // beyond the 16-bit plane: the two halves of a UTF-16 surrogate pair
    const char32_t v = point - 0x10000;
    AjouterUnite(rtf, static_cast<char16_t>(0xD800 + (v >> 10)), point);
    AjouterUnite(rtf, static_cast<char16_t>(0xDC00 + (v & 0x3FF)), point);
  }
}

void AjouterNombre(std::string& rtf, int n) {
  char tampon[16];
  const auto fin = std::to_chars(tampon, tampon + sizeof tampon, n).ptr;
  rtf.append(tampon, fin);
}

class TableCouleurs {
public:
  // The colours in the order the lines first use them.
  explicit TableCouleurs(const std::vector<TCouleur>& utilisees) {
    for (const TCouleur& c : utilisees) {
      if (Indice(c) == 0) FCouleurs.push_back(c);
    }
  }

  // 0 is the reader's own text colour; the table's entries count from 1.
  int Indice(const TCouleur& couleur) const {
    const auto it = std::find(FCouleurs.begin(), FCouleurs.end(), couleur);
    return it == FCouleurs.end() ? 0 : static_cast<int>(it - FCouleurs.begin()) + 1;
  }

  void Ecrire(std::ostream& sortie) const {
    sortie << "{\\colortbl ;";
    for (const TCouleur& c : FCouleurs) {
      sortie << "\\red" << int{c.rouge} << "\\green" << int{c.vert} << "\\blue" << int{c.bleu} << ';';
    }
    sortie << "}\n";
  }

private:
  std::vector<TCouleur> FCouleurs;
};

void AjouterSegment(std::string& rtf, const TSegment& segment, const TableCouleurs& couleurs) {
  rtf += "\\plain\\f0\\fs";
  AjouterNombre(rtf, segment.taillePoints * kDemiPointsParPoint);
  if (segment.style & kStyleGras) rtf += "\\b";
  if (segment.style & kStyleItalique) rtf += "\\i";
  if (segment.style & kStyleSouligne) rtf += "\\ul";
  if (segment.style & kStyleBarre) rtf += "\\strike";
  if (!segment.couleurDefaut) {
    rtf += "\\cf";
    AjouterNombre(rtf, couleurs.Indice(segment.couleur));
  }
  // the space ends the last control word and is not part of the text
  rtf += ' ';
  AjouterTexteRTF(rtf, segment.texte);
}

}  // namespace

void AjouterTexteRTF(std::string& rtf, std::string_view texte) {
  // most texts are printable ASCII with nothing to escape: they are written as they are
  const bool simple = std::all_of(texte.begin(), texte.end(),
                                  [](char c) { return c >= 0x20 && c < 0x7F && c != '\\' && c != '{' && c != '}'; });
  if (simple) {
    rtf += texte;
    return;
  }
  for (const char32_t point : PointsDeCode(VersUtf8(texte))) AjouterPoint(rtf, point);
}

std::string TexteRTF(std::string_view texte) {
  std::string rtf;
  rtf.reserve(texte.size());
  AjouterTexteRTF(rtf, texte);
  return rtf;
}

namespace {

constexpr std::size_t kTailleEcriture = 32 * 1024;

template <typename Lignes>
void Ecrire(std::ostream& sortie, const Lignes& lignes, const TableCouleurs& couleurs) {
  sortie << "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
            "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n";
  couleurs.Ecrire(sortie);
  // the paragraphs are gathered and written by tens of kilobytes, each line made in the
  // same record: a report of many thousand images has hundreds of thousands of lines
  std::string rtf;
  TLigneFormatee ligne;
  // a paragraph ends with the attributes of its last run, which give an empty line its height
  for (std::size_t i = 0; i < lignes.NbLignesFormatees(); ++i) {
    lignes.RemplirLigneFormatee(i, ligne);
    rtf += "\\pard\\li";
    AjouterNombre(rtf, ligne.retraitPoints * kTwipsParPoint);
    for (const TSegment& segment : ligne.segments) AjouterSegment(rtf, segment, couleurs);
    rtf += "\\par\n";
    if (rtf.size() >= kTailleEcriture) {
      sortie.write(rtf.data(), static_cast<std::streamsize>(rtf.size()));
      rtf.clear();
    }
  }
  sortie.write(rtf.data(), static_cast<std::streamsize>(rtf.size()));
  sortie << "}\n";
}

// What the compact form has set so far, which the next paragraph and run inherit.
struct TEtatRTF {
  int retraitPoints = 0;
  int taillePoints = 12;  // \plain gives 12 points
  unsigned style = kStyleAucun;
  int couleur = 0;
  bool motEnCours = false;  // a control word waits for its delimiter before text
};

void AjouterMot(std::string& rtf, const char* mot, TEtatRTF& etat) {
  rtf += mot;
  etat.motEnCours = true;
}

void AjouterMot(std::string& rtf, const char* mot, int n, TEtatRTF& etat) {
  rtf += mot;
  AjouterNombre(rtf, n);
  etat.motEnCours = true;
}

// A run that says only the attributes that differ from the run before it.
void AjouterSegmentCompact(std::string& rtf, const TSegment& segment, const TableCouleurs& couleurs, TEtatRTF& etat) {
  if (segment.taillePoints != etat.taillePoints) {
    AjouterMot(rtf, "\\fs", segment.taillePoints * kDemiPointsParPoint, etat);
    etat.taillePoints = segment.taillePoints;
  }
  static constexpr std::pair<unsigned, const char*> kStyles[] = {
      {kStyleGras, "\\b"}, {kStyleItalique, "\\i"}, {kStyleSouligne, "\\ul"}, {kStyleBarre, "\\strike"}};
  for (const auto& [bit, mot] : kStyles) {
    if (((segment.style ^ etat.style) & bit) == 0) continue;
    AjouterMot(rtf, mot, etat);
    if ((segment.style & bit) == 0) rtf += '0';
  }
  etat.style = segment.style;
  const int couleur = segment.couleurDefaut ? 0 : couleurs.Indice(segment.couleur);
  if (couleur != etat.couleur) {
    AjouterMot(rtf, "\\cf", couleur, etat);
    etat.couleur = couleur;
  }
  if (segment.texte.empty()) return;
  // the space ends the last control word and is not part of the text
  if (etat.motEnCours) rtf += ' ';
  etat.motEnCours = false;
  AjouterTexteRTF(rtf, segment.texte);
}

template <typename Lignes>
void EcrireCompact(std::ostream& sortie, const Lignes& lignes, const TableCouleurs& couleurs) {
  sortie << "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
            "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n";
  couleurs.Ecrire(sortie);
  std::string rtf = "\\pard\\plain\\f0\n";
  TEtatRTF etat;
  TLigneFormatee ligne;
  for (std::size_t i = 0; i < lignes.NbLignesFormatees(); ++i) {
    lignes.RemplirLigneFormatee(i, ligne);
    // a paragraph keeps the indent of the one before it until told otherwise
    if (ligne.retraitPoints != etat.retraitPoints) {
      AjouterMot(rtf, "\\li", ligne.retraitPoints * kTwipsParPoint, etat);
      etat.retraitPoints = ligne.retraitPoints;
    }
    for (const TSegment& segment : ligne.segments) AjouterSegmentCompact(rtf, segment, couleurs, etat);
    rtf += "\\par\n";
    etat.motEnCours = false;
    if (rtf.size() >= kTailleEcriture) {
      sortie.write(rtf.data(), static_cast<std::streamsize>(rtf.size()));
      rtf.clear();
    }
  }
  sortie.write(rtf.data(), static_cast<std::streamsize>(rtf.size()));
  sortie << "}\n";
}

std::vector<TCouleur> CouleursDe(std::span<const TLigneFormatee> lignes) {
  std::vector<TCouleur> utilisees;
  for (const TLigneFormatee& ligne : lignes) {
    for (const TSegment& segment : ligne.segments) {
      if (!segment.couleurDefaut) utilisees.push_back(segment.couleur);
    }
  }
  return utilisees;
}

}  // namespace

void EcrireRTFCompact(std::ostream& sortie, const TRapport& rapport) {
  EcrireCompact(sortie, rapport, TableCouleurs(rapport.formatee.Couleurs()));
}

void EcrireRTFCompact(std::ostream& sortie, std::span<const TLigneFormatee> lignes) {
  EcrireCompact(sortie, TLignesDonnees{lignes}, TableCouleurs(CouleursDe(lignes)));
}

void EcrireRTF(std::ostream& sortie, const TRapport& rapport) {
  Ecrire(sortie, rapport, TableCouleurs(rapport.formatee.Couleurs()));
}

void EcrireRTF(std::ostream& sortie, std::span<const TLigneFormatee> lignes) {
  Ecrire(sortie, TLignesDonnees{lignes}, TableCouleurs(CouleursDe(lignes)));
}
