#include "report/EcrireHTML.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "metadata/Texte.h"

std::string TexteHTML(std::string_view texte) {
  std::string html;
  html.reserve(texte.size());
  AjouterTexteHTML(html, texte);
  return html;
}

void AjouterTexteHTML(std::string& html, std::string_view texte) {
  // most texts are printable ASCII with nothing to escape: they are written as they are
  const bool simple = std::all_of(texte.begin(), texte.end(), [](char c) {
    return c >= 0x20 && c < 0x7F && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
  });
  if (simple) {
    html += texte;
    return;
  }
  for (const char c : VersUtf8(texte)) {
    switch (c) {
      case '&': html += "&amp;"; break;
      case '<': html += "&lt;"; break;
      case '>': html += "&gt;"; break;
      case '"': html += "&quot;"; break;
      case '\'': html += "&#39;"; break;
      default: html += c; break;
    }
  }
}

namespace {

// The attributes of a run that its class gives.
struct TStyleRun {
  int taillePoints = 0;
  unsigned style = kStyleAucun;
  bool couleurDefaut = true;
  TCouleur couleur;
  bool operator==(const TStyleRun&) const = default;
};

TStyleRun StyleDe(const TSegment& s) {
  return {s.taillePoints, s.style, s.couleurDefaut, s.couleurDefaut ? TCouleur{} : s.couleur};
}

void AjouterNombre(std::string& html, int n) {
  char tampon[16];
  html.append(tampon, std::to_chars(tampon, tampon + sizeof tampon, n).ptr);
}

// The classes of a document: one per indent and one per set of run attributes, in the order
// the lines first use them. The most used run style that needs no decoration of its own is
// the body's: its runs are written bare.
class TClasses {
public:
  template <typename Lignes>
  explicit TClasses(const Lignes& lignes) {
    std::vector<std::size_t> usages;
    TLigneFormatee ligne;
    for (std::size_t i = 0; i < lignes.NbLignesFormatees(); ++i) {
      lignes.RemplirLigneFormatee(i, ligne);
      Indice(FRetraits, ligne.retraitPoints);
      for (const TSegment& s : ligne.segments) {
        const std::size_t k = Indice(FStyles, StyleDe(s));
        usages.resize(FStyles.size());
        if (!s.texte.empty()) ++usages[k];
      }
    }
    std::size_t plusUtilise = 0;
    for (std::size_t k = 0; k < FStyles.size(); ++k) {
      const TStyleRun& st = FStyles[k];
      const bool nu = st.couleurDefaut && (st.style & (kStyleSouligne | kStyleBarre)) == 0;
      if (nu && usages[k] > plusUtilise) {
        plusUtilise = usages[k];
        FCorps = static_cast<int>(k);
      }
    }
  }

  void EcrireFeuille(std::string& html) const {
    html += "<style>\np{margin:0;white-space:pre}\n";
    if (FCorps >= 0) {
      html += "body{";
      Proprietes(html, FStyles[static_cast<std::size_t>(FCorps)]);
      html += "}\n";
    }
    for (std::size_t k = 0; k < FRetraits.size(); ++k) {
      if (FRetraits[k] == 0) continue;
      // in pixels of CSS, which every reader takes for a margin: Qt's takes no points
      html += ".r";
      AjouterNombre(html, static_cast<int>(k));
      html += "{margin-left:";
      AjouterNombre(html, (FRetraits[k] * 4 + 1) / 3);
      html += "px}\n";
    }
    for (std::size_t k = 0; k < FStyles.size(); ++k) {
      if (static_cast<int>(k) == FCorps) continue;
      html += ".s";
      AjouterNombre(html, static_cast<int>(k));
      html += '{';
      Proprietes(html, FStyles[k]);
      html += "}\n";
    }
    html += "</style>";
  }

  // The class of an indent, nothing for none. Class names need no quotes.
  void AjouterRetrait(std::string& html, int retrait) const {
    if (retrait == 0) return;
    html += " class=r";
    AjouterNombre(html, static_cast<int>(std::find(FRetraits.begin(), FRetraits.end(), retrait) - FRetraits.begin()));
  }
  // The class of a run's style; -1 for the body's.
  int Style(const TSegment& s) const {
    const int k = static_cast<int>(std::find(FStyles.begin(), FStyles.end(), StyleDe(s)) - FStyles.begin());
    return k == FCorps ? -1 : k;
  }
  // The styles a run adds to the body's, when that is all that differs (an underlined label,
  // a bold heading): HTML's own tags say them in fewer bytes than a class. Else -1.
  int AjoutsAuCorps(const TSegment& s) const {
    if (FCorps < 0) return -1;
    const TStyleRun& corps = FStyles[static_cast<std::size_t>(FCorps)];
    TStyleRun run = StyleDe(s);
    if (run.taillePoints != corps.taillePoints || run.couleurDefaut != corps.couleurDefaut ||
        !(run.couleur == corps.couleur) || (run.style & corps.style) != corps.style) {
      return -1;
    }
    return static_cast<int>(run.style & ~corps.style);
  }

private:
  template <typename T>
  static std::size_t Indice(std::vector<T>& valeurs, const T& valeur) {
    const auto it = std::find(valeurs.begin(), valeurs.end(), valeur);
    if (it != valeurs.end()) return static_cast<std::size_t>(it - valeurs.begin());
    valeurs.push_back(valeur);
    return valeurs.size() - 1;
  }

  // Every attribute, so that a class never inherits the body's weight or slant.
  static void Proprietes(std::string& html, const TStyleRun& st) {
    html += "font-size:";
    AjouterNombre(html, st.taillePoints);
    html += (st.style & kStyleGras) ? "pt;font-weight:bold" : "pt;font-weight:normal";
    html += (st.style & kStyleItalique) ? ";font-style:italic" : ";font-style:normal";
    if (st.style & (kStyleSouligne | kStyleBarre)) {
      html += ";text-decoration:";
      if (st.style & kStyleSouligne)
        html += (st.style & kStyleBarre) ? "underline line-through" : "underline";
      else
        html += "line-through";
    }
    if (!st.couleurDefaut) {
      char couleur[8];
      std::snprintf(couleur, sizeof couleur, "#%02x%02x%02x", st.couleur.rouge, st.couleur.vert, st.couleur.bleu);
      html += ";color:";
      html += couleur;
    }
  }

  std::vector<int> FRetraits;
  std::vector<TStyleRun> FStyles;
  int FCorps = -1;
};

void AjouterLigne(std::string& html, const TLigneFormatee& ligne, const TClasses& classes) {
  // pre keeps the blanks of the values and the line unwrapped, as the view shows it
  html += "<p";
  classes.AjouterRetrait(html, ligne.retraitPoints);
  const bool vide =
      std::all_of(ligne.segments.begin(), ligne.segments.end(), [](const TSegment& s) { return s.texte.empty(); });
  if (vide) {
    // an empty paragraph would collapse to nothing; its size is its run's
    const int style = ligne.segments.empty() ? -1 : classes.Style(ligne.segments.front());
    if (style >= 0) {
      html += "><span class=s";
      AjouterNombre(html, style);
      html += "><br></span></p>\n";
    } else {
      html += "><br></p>\n";
    }
    return;
  }
  html += '>';
  static constexpr std::pair<unsigned, std::string_view> kBalises[] = {
      {kStyleGras, "b"}, {kStyleItalique, "i"}, {kStyleSouligne, "u"}, {kStyleBarre, "s"}};
  for (const TSegment& s : ligne.segments) {
    if (s.texte.empty()) continue;
    const int style = classes.Style(s);
    const int ajouts = classes.AjoutsAuCorps(s);
    if (style < 0 || ajouts >= 0) {
      for (const auto& [bit, balise] : kBalises) {
        if (ajouts & static_cast<int>(bit)) html.append("<").append(balise).append(">");
      }
      AjouterTexteHTML(html, s.texte);
      for (auto it = std::rbegin(kBalises); it != std::rend(kBalises); ++it) {
        if (ajouts & static_cast<int>(it->first)) html.append("</").append(it->second).append(">");
      }
      continue;
    }
    html += "<span class=s";
    AjouterNombre(html, style);
    html += '>';
    AjouterTexteHTML(html, s.texte);
    html += "</span>";
  }
  html += "</p>\n";
}

constexpr std::size_t kTailleEcriture = 32 * 1024;

template <typename Lignes>
void Ecrire(std::ostream& sortie, const Lignes& lignes) {
  const TClasses classes(lignes);
  std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">";
  classes.EcrireFeuille(html);
  html += "</head><body>\n";
  // the paragraphs are gathered and written by tens of kilobytes
  TLigneFormatee ligne;
  for (std::size_t i = 0; i < lignes.NbLignesFormatees(); ++i) {
    lignes.RemplirLigneFormatee(i, ligne);
    AjouterLigne(html, ligne, classes);
    if (html.size() >= kTailleEcriture) {
      sortie.write(html.data(), static_cast<std::streamsize>(html.size()));
      html.clear();
    }
  }
  html += "</body></html>\n";
  sortie.write(html.data(), static_cast<std::streamsize>(html.size()));
}

}  // namespace

void EcrireHTML(std::ostream& sortie, const TRapport& rapport) { Ecrire(sortie, rapport); }

void EcrireHTML(std::ostream& sortie, std::span<const TLigneFormatee> lignes) {
  Ecrire(sortie, TLignesDonnees{lignes});
}
