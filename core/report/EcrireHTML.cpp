#include "report/EcrireHTML.h"

#include <cstdio>

#include "metadata/Texte.h"

namespace {

void EcrireSegment(std::ostream& sortie, const TSegment& segment) {
  std::string decorations;
  if (segment.style & kStyleSouligne) decorations += " underline";
  if (segment.style & kStyleBarre) decorations += " line-through";
  sortie << "<span style=\"font-size:" << segment.taillePoints << "pt";
  if (segment.style & kStyleGras) sortie << ";font-weight:bold";
  if (segment.style & kStyleItalique) sortie << ";font-style:italic";
  if (!decorations.empty()) sortie << ";text-decoration:" << decorations.substr(1);
  if (!segment.couleurDefaut) {
    char couleur[8];
    std::snprintf(couleur, sizeof couleur, "#%02x%02x%02x", segment.couleur.rouge, segment.couleur.vert,
                  segment.couleur.bleu);
    sortie << ";color:" << couleur;
  }
  sortie << "\">" << TexteHTML(segment.texte) << "</span>";
}

}  // namespace

std::string TexteHTML(std::string_view texte) {
  const std::string utf8 = VersUtf8(texte);
  std::string html;
  html.reserve(utf8.size());
  for (const char c : utf8) {
    switch (c) {
      case '&': html += "&amp;"; break;
      case '<': html += "&lt;"; break;
      case '>': html += "&gt;"; break;
      case '"': html += "&quot;"; break;
      case '\'': html += "&#39;"; break;
      default: html += c; break;
    }
  }
  return html;
}

namespace {

void EcrireLigne(std::ostream& sortie, const TLigneFormatee& ligne) {
  // pre keeps the blanks of the values and the line unwrapped, as the view shows it
  sortie << "<p style=\"margin:0;white-space:pre;margin-left:" << ligne.retraitPoints << "pt\">";
  bool vide = true;
  for (const TSegment& segment : ligne.segments) {
    if (!segment.texte.empty()) vide = false;
    EcrireSegment(sortie, segment);
  }
  // an empty paragraph would collapse to nothing
  if (vide) sortie << "<br>";
  sortie << "</p>\n";
}

constexpr const char* kDebut = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body>\n";
constexpr const char* kFin = "</body></html>\n";

}  // namespace

void EcrireHTML(std::ostream& sortie, const TRapport& rapport) {
  sortie << kDebut;
  for (std::size_t i = 0; i < rapport.NbLignesFormatees(); ++i) EcrireLigne(sortie, rapport.LigneFormatee(i));
  sortie << kFin;
}

void EcrireHTML(std::ostream& sortie, std::span<const TLigneFormatee> lignes) {
  sortie << kDebut;
  for (const TLigneFormatee& ligne : lignes) EcrireLigne(sortie, ligne);
  sortie << kFin;
}
