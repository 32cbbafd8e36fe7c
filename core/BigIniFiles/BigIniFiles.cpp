/*
 * Loads a settings file into a list of lines plus an index of its section headers, answers lookups
 * from that memory and writes the whole file back. Reads and writes both go through FindKey, which
 * picks the section from the index and then scans only that section's lines. Writes change the
 * lines first, then keep the header indexes in step, because the next lookup takes its bounds from
 * them. The disk is read once, in the constructor, so later outside changes are not seen and the
 * next save replaces them.
 */
#include "BigIniFiles/BigIniFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "fichiers/CheminUtf8.h"
#include "fichiers/RemplacementFichier.h"

namespace {

constexpr std::string_view kMarqueUtf8 = "\xEF\xBB\xBF";

// Section names compare after upper-casing ASCII letters only: the bytes are UTF-8, whose
// multi-byte letters would need a locale that a settings file should not depend on.
char MajusculeAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool MemeNomSection(std::string_view a, std::string_view b) {
  // The size test comes first because std::equal reads as many bytes of b as a holds.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return MajusculeAscii(x) == MajusculeAscii(y); });
}

// A key line is found only when it begins with the key immediately followed by "=".
bool EstLigneDeCle(std::string_view ligne, std::string_view ident) {
  // The strict size test keeps the index of the "=" inside the line. With the key "Port",
  // "Port=80" matches, while "Port =80" and "Port2=80" do not.
  return ligne.size() > ident.size() && ligne.starts_with(ident) && ligne[ident.size()] == '=';
}

int ValeurHexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string LireOctets(const std::string& chemin) {
  std::error_code erreur;
  // a fifo or a device could block or never end: only a regular file is read
  const std::filesystem::path fichier = CheminDepuisUtf8(chemin);
  // The error_code overload makes a failed query count as "not a regular file" instead of
  // throwing.
  if (!std::filesystem::is_regular_file(fichier, erreur)) return {};
  std::ifstream f(fichier, std::ios::binary);
  if (!f) return {};
  std::string octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // A read that breaks off gives nothing rather than a partial file.
  if (f.bad()) return {};
  return octets;
}

}  // namespace

bool LireEntierIni(std::string_view texte, std::int32_t& valeur) {
  // Only leading spaces are skipped; a trailing one meets the digit tests below, so "12 " is
  // refused.
  std::size_t i = texte.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;

  std::uint64_t n = 0;
  if (texte[i] == '$') {
    ++i;
    if (i == texte.size()) return false;
    for (; i < texte.size(); ++i) {
      const int chiffre = ValeurHexa(texte[i]);
      if (chiffre < 0) return false;
      n = n * 16 + static_cast<std::uint64_t>(chiffre);
      // Testing after each digit keeps n within 32 bits before the next multiplication, so the
      // 64-bit value cannot wrap however long the text is. Leading zeros cost nothing.
      if (n > 0xFFFFFFFFu) return false;
    }
    // The 32 bits are reread as signed: "$7FFFFFFF" gives 2147483647 and "$FFFFFFFF" gives -1.
    valeur = static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
    return true;
  }

  bool negatif = false;
  if (texte[i] == '-' || texte[i] == '+') {
    negatif = texte[i] == '-';
    ++i;
  }
  // A sign with no digit after it is not a number.
  if (i == texte.size()) return false;
  for (; i < texte.size(); ++i) {
    if (texte[i] < '0' || texte[i] > '9') return false;
    n = n * 10 + static_cast<std::uint64_t>(texte[i] - '0');
    // the bound holds for both signs, so -2147483648 is refused too
    if (n > 2147483647u) return false;
  }
  valeur = negatif ? -static_cast<std::int32_t>(n) : static_cast<std::int32_t>(n);
  return true;
}

std::vector<std::string> DecouperLignes(std::string_view octets) {
  std::vector<std::string> lignes;
  std::size_t debut = 0;
  while (debut < octets.size()) {
    std::size_t fin = octets.find_first_of("\r\n", debut);
    if (fin == std::string_view::npos) fin = octets.size();
    lignes.emplace_back(octets.substr(debut, fin - debut));
    // At the end of the bytes substr gives an empty view, and debut then passes the size and ends
    // the loop. "a\r\n\nb" gives "a", "" and "b": the pair counts as one break, the second LF as
    // another.
    const bool crlf = octets.substr(fin, 2) == "\r\n";
    debut = fin + (crlf ? 2 : 1);
  }
  return lignes;
}

bool IsSectionHeader(std::string_view ligne) {
  // The length test stops a lone "[" from serving as both brackets; "[]" passes and opens a
  // section with an empty name.
  return ligne.size() >= 2 && ligne.front() == '[' && ligne.back() == ']';
}

TBigIniFile::TBigIniFile(std::string fileName) : FFileName(std::move(fileName)) {
  std::string_view octets;
  // This string must outlive the view on it; DecouperLignes copies each line, so nothing points
  // into it after the constructor.
  const std::string lus = LireOctets(FFileName);
  octets = lus;
  // some editors save the mark; left in place it would hide the first section's header
  FMarqueUtf8 = octets.starts_with(kMarqueUtf8);
  if (FMarqueUtf8) octets.remove_prefix(kMarqueUtf8.size());
  FLines = DecouperLignes(octets);
  for (std::size_t i = 0; i < FLines.size(); ++i) {
    if (IsSectionHeader(FLines[i])) {
      FSections.push_back({FLines[i].substr(1, FLines[i].size() - 2), static_cast<int>(i)});
    }
  }
}

int TBigIniFile::FindSection(std::string_view section) const {
  // with a section name repeated, only the first one is ever read or written
  for (std::size_t i = 0; i < FSections.size(); ++i) {
    if (MemeNomSection(FSections[i].Nom, section)) return static_cast<int>(i);
  }
  return -1;
}

TBigIniFile::TRecherche TBigIniFile::FindKey(std::string_view section, std::string_view ident) const {
  TRecherche r;
  r.CurSection = FindSection(section);
  if (r.CurSection < 0) return r;

  const auto s = static_cast<std::size_t>(r.CurSection);
  r.CurHeaderLine = FSections[s].Ligne;
  // A section ends just before the next header, or at the last line of the file. With headers at 0
  // and 4 among six lines, the sections span 0 to 3 and 4 to 5. For a section with no lines this
  // equals the header's own index, so the loop does not run.
  r.CurLastLine = s + 1 < FSections.size() ? FSections[s + 1].Ligne - 1 : static_cast<int>(FLines.size()) - 1;
  for (int i = r.CurHeaderLine + 1; i <= r.CurLastLine; ++i) {
    if (EstLigneDeCle(FLines[static_cast<std::size_t>(i)], ident)) {
      r.FoundLine = i;
      break;
    }
  }
  return r;
}

std::string TBigIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view defaut) const {
  const TRecherche r = FindKey(section, ident);
  if (r.FoundLine < 0) return std::string(defaut);
  const std::string& ligne = FLines[static_cast<std::size_t>(r.FoundLine)];
  // The value starts after the first "=", so later ones belong to it: "a=b=c" gives "b=c". A key
  // with nothing after "=" gives an empty text, not the default.
  return ligne.substr(ligne.find('=') + 1);
}

std::int32_t TBigIniFile::ReadInteger(std::string_view section, std::string_view ident, std::int32_t defaut) const {
  std::int32_t valeur = 0;
  // The empty default is refused by LireEntierIni, so a missing key and a malformed number both
  // end in the caller's default.
  return LireEntierIni(ReadString(section, ident, ""), valeur) ? valeur : defaut;
}

bool TBigIniFile::ValueExists(std::string_view section, std::string_view ident) const {
  return FindKey(section, ident).FoundLine >= 0;
}

void TBigIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
  // The explicit length 3 is needed for the NUL to be among the characters searched. The early
  // return also skips the save.
  if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return;
  const TRecherche r = FindKey(section, ident);
  std::string ligne;
  ligne.reserve(ident.size() + 1 + value.size());
  ligne.append(ident).append("=").append(value);

  if (r.FoundLine >= 0) {
    FLines[static_cast<std::size_t>(r.FoundLine)] = std::move(ligne);
  } else if (r.CurSection < 0) {
    std::string entete;
    entete.reserve(section.size() + 2);
    entete.append("[").append(section).append("]");
    FLines.push_back(std::move(entete));
    // The header was just pushed, so its index is the size less one; this must run before the
    // key's line is added. Being last in the file, the new section also goes last in the index.
    FSections.push_back({std::string(section), static_cast<int>(FLines.size()) - 1});
    FLines.push_back(std::move(ligne));
  } else {
    // after the section's last line, blank and comment lines included
    FLines.insert(FLines.begin() + (r.CurLastLine + 1), std::move(ligne));
    // The inserted line pushes every later header down by one. With headers at 0 and 4, a key
    // added to the first section goes in at 4 and the second header moves to 5.
    for (std::size_t s = static_cast<std::size_t>(r.CurSection) + 1; s < FSections.size(); ++s) {
      ++FSections[s].Ligne;
    }
  }
  // With AutoSave off, several writes can be grouped and saved by one call to UpdateFile.
  if (AutoSave) UpdateFile();
}

void TBigIniFile::WriteInteger(std::string_view section, std::string_view ident, std::int32_t value) {
  WriteString(section, ident, std::to_string(value));
}

bool TBigIniFile::UpdateFile() {
  std::string octets;
  // The constructor removed the mark from the lines, so it has to be put back here.
  if (FMarqueUtf8) octets = kMarqueUtf8;
  for (const std::string& ligne : FLines) octets.append(ligne).append("\r\n");
  return RemplacerFichier(FFileName, octets);
}
