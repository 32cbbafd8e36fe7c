#pragma once
// The raw view's columns as comma-separated values for spreadsheets.

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "report/Rapport.h"

// One field as written: a field that a spreadsheet would take as a formula gets an
// apostrophe in front, and a field holding a comma, a quote or a line break is quoted with
// its quotes doubled. Bytes that are not UTF-8 are read as Windows-1252, and control
// characters other than the tab and line breaks are made visible, as TexteAffichable does.
std::string ChampCSV(std::string_view champ);
// The same, appended to sortie.
void AjouterChampCSV(std::string& sortie, std::string_view champ);

// Appends line i of a raw view as EcrireCSV writes it, "\r\n" included.
void AjouterLigneCSV(std::string& sortie, const TVueBrute& brut, std::size_t i);

// One row per line of the raw view, the header first, fields separated by commas, each row
// ending with "\r\n" (RFC 4180) and no separator after its last field; a line break inside a
// quoted field stays as it is.
void EcrireCSV(std::ostream& sortie, const TRapport& rapport);
