/*
 * Parses an RTF string in one forward pass into paragraphs, runs and colours. Control words change
 * the current attributes or the paragraph's indent, text is appended under them, and \par stores
 * the paragraph gathered so far. Braces are counted and end a font or colour table, but they
 * neither save nor restore attributes. Control words it does not know are skipped.
 */
#pragma once
// A small RTF reader for tests: enough of the syntax to see the structure and the
// attributes that the program writes, and strict about anything that would escape the text.

#include <cctype>
#include <string>
#include <vector>

#include "metadata/Texte.h"

namespace lire_rtf {

// What a reader makes of the document: paragraphs of runs with their attributes.
struct Passage {
  std::string texte;
  bool gras = false, italique = false, souligne = false, barre = false;
  // In half-points, as \fs counts: 24 is 12 points. \plain brings back these defaults.
  int demiPoints = 24;
  int couleur = 0;
};
struct Paragraphe {
  // In twentieths of a point: \li720 is 36 points. It carries over to the next paragraph until
  // \pard or another \li.
  int retraitTwips = 0;
  std::vector<Passage> runs;
  std::string Texte() const {
    std::string t;
    for (const Passage& r : runs) t += r.texte;
    return t;
  }
};
struct Document {
  bool groupesEquilibres = false;
  bool unSeulGroupeRacine = false;
  std::vector<std::vector<int>> couleurs;  // the colour table's entries, red green blue; 0 is "auto"
  std::vector<Paragraphe> paragraphes;
};

// A small RTF reader: enough of the syntax to see the structure and attributes that the
// writer produces, and strict about anything that would escape the text.
inline Document LireRTF(const std::string& rtf) {
  Document doc;
  int profondeur = 0;
  int groupesRacine = 0;
  int sauterFallback = 0;
  enum class Table { kAucune, kPolices, kCouleurs } table = Table::kAucune;
  int groupeTable = 0;
  std::vector<int> couleur(3, 0);
  Passage courant;
  Paragraphe para;
  char16_t haute = 0;
  // Text inside a table is dropped, so font names do not reach the paragraphs. A run starts only
  // when an attribute differs from the last run's, so a switch without effect does not split the
  // text.
  const auto texte = [&](const std::string& t) {
    if (table != Table::kAucune) return;
    if (para.runs.empty() || para.runs.back().gras != courant.gras || para.runs.back().souligne != courant.souligne ||
        para.runs.back().italique != courant.italique || para.runs.back().barre != courant.barre ||
        para.runs.back().demiPoints != courant.demiPoints || para.runs.back().couleur != courant.couleur) {
      Passage r = courant;
      r.texte.clear();
      para.runs.push_back(r);
    }
    para.runs.back().texte += t;
  };
  std::size_t i = 0;
  bool equilibre = true;
  while (i < rtf.size()) {
    const char c = rtf[i];
    if (c == '{') {
      if (profondeur == 0) ++groupesRacine;
      ++profondeur;
      ++i;
    } else if (c == '}') {
      // Groups nested in the table, such as one per font, close at a greater depth and leave it
      // open.
      if (table != Table::kAucune && profondeur == groupeTable) table = Table::kAucune;
      --profondeur;
      // Remembered apart from the depth: "}{" ends at 0 but is not balanced.
      if (profondeur < 0) equilibre = false;
      ++i;
    } else if (c == '\\') {
      const char d = i + 1 < rtf.size() ? rtf[i + 1] : '\0';
      if (d == '\\' || d == '{' || d == '}') {
        if (sauterFallback > 0)
          --sauterFallback;
        else
          texte(std::string(1, d));
        i += 2;
      } else if (d == '\'') {
        const int v = std::stoi(rtf.substr(i + 2, 2), nullptr, 16);
        if (sauterFallback > 0)
          --sauterFallback;
        else
          texte(VersUtf8(std::string(1, static_cast<char>(v))));
        i += 4;
      } else {
        std::size_t j = i + 1;
        while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
        const std::string mot = rtf.substr(i + 1, j - i - 1);
        std::size_t k = j;
        if (k < rtf.size() && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) ++k;
        while (k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[k]))) ++k;
        const bool aParam = k > j;
        const int param = aParam ? std::stoi(rtf.substr(j, k - j)) : 0;
        // One space ends the control word and is not text; a second one would be.
        if (k < rtf.size() && rtf[k] == ' ') ++k;
        i = k;
        // A backslash with no letter after it, as in \* or at the very end, also makes
        // groupesEquilibres false.
        if (mot.empty()) {
          equilibre = false;
          continue;
        }
        if (mot == "colortbl") {
          table = Table::kCouleurs;
          groupeTable = profondeur;
        } else if (mot == "fonttbl") {
          table = Table::kPolices;
          groupeTable = profondeur;
        } else if (mot == "red")
          couleur[0] = param;
        else if (mot == "green")
          couleur[1] = param;
        else if (mot == "blue")
          couleur[2] = param;
        else if (mot == "pard")
          para.retraitTwips = 0;
        else if (mot == "li")
          para.retraitTwips = param;
        else if (mot == "plain")
          courant = Passage{};
        else if (mot == "fs")
          courant.demiPoints = param;
        else if (mot == "b")
          courant.gras = !aParam || param != 0;
        else if (mot == "i")
          courant.italique = !aParam || param != 0;
        else if (mot == "ul")
          courant.souligne = !aParam || param != 0;
        else if (mot == "strike")
          courant.barre = !aParam || param != 0;
        else if (mot == "cf")
          courant.couleur = param;
        else if (mot == "tab")
          texte("\t");
        else if (mot == "u") {
          const char16_t unite = static_cast<char16_t>(param < 0 ? param + 0x10000 : param);
          if (unite >= 0xD800 && unite < 0xDC00) {
            haute = unite;
          } else {
            std::string t;
            if (unite >= 0xDC00 && unite < 0xE000) {
              AjouterUtf8(t, 0x10000 + ((static_cast<char32_t>(haute) - 0xD800) << 10) + (unite - 0xDC00));
            } else {
              AjouterUtf8(t, unite);
            }
            texte(t);
          }
          // Set after the high surrogate too, since each half has its own substitute.
          sauterFallback = 1;
        } else if (mot == "par") {
          // An empty paragraph keeps one run without text, so its attributes can still be seen.
          if (para.runs.empty()) {
            Passage r = courant;
            para.runs.push_back(r);
          }
          doc.paragraphes.push_back(para);
          para.runs.clear();
        }
      }
    } else if (c == '\n' || c == '\r') {
      ++i;
    } else if (c == ';' && table == Table::kCouleurs) {
      // Each semicolon ends an entry, so the one opening the table stores 0, 0, 0 at place 0 and
      // \cf1 names the next.
      doc.couleurs.push_back(couleur);
      couleur.assign(3, 0);
      ++i;
    } else {
      if (sauterFallback > 0)
        --sauterFallback;
      else
        texte(std::string(1, c));
      ++i;
    }
  }
  doc.groupesEquilibres = equilibre && profondeur == 0;
  doc.unSeulGroupeRacine = groupesRacine == 1;
  return doc;
}

}  // namespace lire_rtf
