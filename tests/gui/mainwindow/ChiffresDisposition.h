#pragma once
// The layout figures that the tests expect, written once: the rules' own tests and the
// window's tests check the same numbers.

#include "mainwindow/Disposition.h"

// A control placed by the rules, by its name (the window's objectName) and its field.
struct TChiffreControle {
  const char* nom;
  TRectangle TDisposition::*champ;
  TRectangle attendu;
};

// At the design size: left panel 249, right panel 544, client area 566 high.
inline constexpr int kGaucheConception = 249;
inline constexpr int kDroiteConception = 544;
inline constexpr int kHauteurClientConception = 566;
inline const TChiffreControle kChiffresConception[] = {
    {"tvDossiers", &TDisposition::tvDossiers, {8, 24, 233, 288}},
    {"btLectRecurs", &TDisposition::btLectRecurs, {8, 320, 112, 25}},
    {"btExplorer", &TDisposition::btExplorer, {128, 320, 112, 25}},
    {"lbImages", &TDisposition::lbImages, {8, 369, 233, 158}},
    {"btImgsToutes", &TDisposition::btImgsToutes, {8, 535, 112, 25}},
    {"btImgsAucune", &TDisposition::btImgsAucune, {128, 535, 112, 25}},
    {"lbChoixMD", &TDisposition::lbChoixMD, {8, 24, 528, 121}},
    {"btMDEXIFToutes", &TDisposition::btMDEXIFToutes, {8, 152, 78, 41}},
    {"btMDEXIFAucune", &TDisposition::btMDEXIFAucune, {94, 152, 78, 41}},
    {"bvChoixMD1", &TDisposition::bvChoixMD1, {180, 152, 17, 41}},
    {"btMDIPTCToutes", &TDisposition::btMDIPTCToutes, {188, 152, 78, 41}},
    {"btMDIPTCAucune", &TDisposition::btMDIPTCAucune, {274, 152, 78, 41}},
    {"bvChoixMD2", &TDisposition::bvChoixMD2, {360, 152, 17, 41}},
    {"btAfficherMetaDonnees", &TDisposition::btAfficherMetaDonnees, {368, 152, 165, 25}},
    {"ggAfficherMetaDonnees", &TDisposition::ggAfficherMetaDonnees, {368, 152, 165, 25}},
    {"cbSeparateur", &TDisposition::cbSeparateur, {460, 184, 73, 21}},
    {"pcResultat", &TDisposition::pcResultat, {8, 216, 528, 313}},
    {"btCopierRes", &TDisposition::btCopierRes, {8, 537, 176, 25}},
    {"btSauvegarderRes", &TDisposition::btSauvegarderRes, {192, 537, 126, 25}},
    {"btImprimerRes", &TDisposition::btImprimerRes, {326, 537, 126, 25}},
    {"btQuitter", &TDisposition::btQuitter, {460, 537, 76, 25}},
};
inline constexpr int kHautStImagesConception = 353;
inline constexpr int kGaucheStSeparateurConception = 368;

// A larger window, where the extended rounding decides some halves.
struct TChiffresGrandeFenetre {
  int droite = 710;
  int hauteurClient = 700;
  int afficher = 221;     // the show button
  int groupe = 106;       // each group button
  int copier = 234;       // 234.5 to the even neighbour
  int sauvegarder = 168;  // 167.5 to the even neighbour
  int quitter = 101;      // 100.5, pushed up by the factor's excess
  int arbre = 378;        // the folder tree's height
  int images = 202;       // the image list's height
  int resultat = 447;     // the report's height
};
inline constexpr TChiffresGrandeFenetre kGrandeFenetre;
