#pragma once
// A settings file of the INI kind held whole in memory.
//
// Every line of the file is kept in order, so comments, blank lines and keys the program
// does not know are written back untouched and in place. Section names compare without
// regard to ASCII case; keys compare exactly. Nothing is trimmed: "a = b" holds the key
// "a " and the value " b". File errors are never reported: reads answer with the caller's
// default, and a save that fails leaves both the file on disk and the lines in memory.
// Bytes that mean nothing to it (a NUL, bytes of another encoding) stay in their lines and
// are written back as they came.
//
// Invariant: Sections() lists every header line of Lines(), in increasing line order.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TEnrSection {
  std::string Nom;  // the header line without its brackets, as written
  int Ligne = 0;    // index of the header line in Lines()
};

class TBigIniFile {
public:
  // Loads the file; a missing or unreadable file gives an empty object.
  explicit TBigIniFile(std::string fileName);

  // When true, every write ends by saving the whole file.
  bool AutoSave = true;

  std::string ReadString(std::string_view section, std::string_view ident, std::string_view defaut) const;
  std::int32_t ReadInteger(std::string_view section, std::string_view ident, std::int32_t defaut) const;
  bool ValueExists(std::string_view section, std::string_view ident) const;

  // A value holding a line break cannot stay on its line, and no setting is a text holding
  // a NUL: such a value is not written, and the key keeps its former value.
  void WriteString(std::string_view section, std::string_view ident, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view ident, std::int32_t value);

  // Saves every line, each followed by CR LF, after the UTF-8 byte-order mark when the file
  // read began with one. The file is replaced as a whole or not at all.
  // Returns false when it could not be written; nothing else is reported.
  bool UpdateFile();

  const std::string& FileName() const { return FFileName; }
  const std::vector<std::string>& Lines() const { return FLines; }
  const std::vector<TEnrSection>& Sections() const { return FSections; }

private:
  // Where a lookup of a section and a key ended; -1 for what was not found.
  struct TRecherche {
    int CurSection = -1;
    int CurHeaderLine = -1;
    int CurLastLine = -1;
    int FoundLine = -1;
  };

  int FindSection(std::string_view section) const;
  TRecherche FindKey(std::string_view section, std::string_view ident) const;

  std::string FFileName;
  bool FMarqueUtf8 = false;  // the file began with a UTF-8 byte-order mark
  std::vector<std::string> FLines;
  std::vector<TEnrSection> FSections;
};

// The integer syntax of the settings file: leading spaces, then an optionally signed run of
// decimal digits no greater than 2147483647, or "$" and hexadecimal digits of at most 32
// bits taken as a signed pattern. False for anything else.
bool LireEntierIni(std::string_view texte, std::int32_t& valeur);

// Cuts a file's bytes into lines at CR LF, CR or LF; every other byte, NUL included, stays
// in its line, and a final line break makes no empty last line.
std::vector<std::string> DecouperLignes(std::string_view octets);

// True for a line that opens a section: "[" first and "]" last, nothing around them.
bool IsSectionHeader(std::string_view ligne);
