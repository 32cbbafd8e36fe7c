#pragma once
// A measurer with known widths and a painter that writes down what it is asked, so that the
// hint markup can be checked to the pixel without a window.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "MarkupHint/Balisage.h"

// 6 pixels a character in the regular style, 8 in bold, 7 underlined, 9 both (characters
// being UTF-8 code points); a line is 12 pixels high, 2 more for each "|" in it, so that
// lines of different heights can be told apart.
class TMesureurFactice : public IMesureurBalisage {
public:
  static constexpr int kNormal = 6, kGras = 8, kSouligne = 7, kGrasSouligne = 9, kHauteur = 12;

  static int NbCaracteres(std::string_view texte) {
    return static_cast<int>(std::count_if(texte.begin(), texte.end(),
                                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
  }
  static int ParCaractere(TStyleBalise style) {
    switch (style) {
      case TStyleBalise::Gras: return kGras;
      case TStyleBalise::Souligne: return kSouligne;
      case TStyleBalise::GrasSouligne: return kGrasSouligne;
      case TStyleBalise::Normal: break;
    }
    return kNormal;
  }

  int Largeur(std::string_view texte, TStyleBalise style) const override {
    Demandes.emplace_back(texte);
    return NbCaracteres(texte) * ParCaractere(style);
  }
  int Hauteur(std::string_view texte) const override {
    return kHauteur + 2 * static_cast<int>(std::count(texte.begin(), texte.end(), '|'));
  }

  // every text whose width was asked, in order
  mutable std::vector<std::string> Demandes;
};

// Writes "T x,y style text" for a text and "R x1..x2 @y" for a rule; styles N, G, S, T.
class TPeintreFactice : public IPeintreBalisage {
public:
  void Texte(int x, int y, std::string_view texte, TStyleBalise style) override {
    static constexpr const char* kLettres[] = {"N", "G", "S", "T"};
    Traces.push_back("T " + std::to_string(x) + "," + std::to_string(y) + " " + kLettres[static_cast<int>(style)] +
                     " " + std::string(texte));
  }
  void Trait(int x1, int x2, int y) override {
    Traces.push_back("R " + std::to_string(x1) + ".." + std::to_string(x2) + " @" + std::to_string(y));
  }

  std::vector<std::string> Traces;
};
