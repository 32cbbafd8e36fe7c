/*
 * Checks the settings store at two levels: LireEntierIni turning text into a 32-bit number, and
 * TBigIniFile loading, changing and saving a file. Most tests go through Ini, which writes chosen
 * bytes to a temporary folder and opens them, then compare what the Read methods, Lines() and
 * Sections() report with the bytes that Contenu reads back from disk. AutoSave decides when disk
 * and memory meet: while it is on, a write saves at once, and once a test turns it off the changes
 * stay in memory until UpdateFile.
 */
#include "BigIniFiles/BigIniFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DossierTemporaire.h"

namespace {

// Binary mode keeps CR, LF and NUL bytes as they are on disk, which the byte-for-byte comparisons
// need. A file that cannot be opened gives an empty string.
std::string Contenu(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A settings file on disk with the given bytes, opened.
struct Ini {
  // The order of the members matters: they are built in order of declaration, so the folder exists
  // before the file is written in it and the file before ini opens it. Destruction runs the other
  // way, ini first.
  DossierTemporaire dossier;
  std::string chemin;
  TBigIniFile ini;
  // A plain literal stops at its first NUL when it becomes a string_view, so bytes with a NUL
  // inside must come as a std::string of known length.
  explicit Ini(std::string_view octets) : chemin(dossier.Ecrire("Kolvo.ini", octets)), ini(chemin) {}
};

}  // namespace

// The whole text must be a number: leading spaces, then either an optional sign and decimal
// digits, or "$" and hexadecimal digits with no sign.
TEST(LireEntierIni, SyntaxeExacte) {
  struct Cas {
    std::string texte;
    bool lu;
    std::int32_t valeur;
  };
  // Decimal and hexadecimal have different limits. A decimal magnitude stops at 2147483647 for
  // both signs, so "-2147483648" is refused although an int32 could hold it. Hexadecimal gives the
  // 32 bits themselves, so "$80000000" reads as INT32_MIN and "$FFFFFFFF" as -1, while
  // "$100000000" needs a 33rd bit and is refused.
  const Cas cas[] = {
      {"42", true, 42},
      {"  42", true, 42},
      {"+7", true, 7},
      {"-5", true, -5},
      {"007", true, 7},
      {"$1f", true, 31},
      {"$1F", true, 31},
      {"-2147483647", true, -2147483647},
      {"2147483647", true, 2147483647},
      {"$FFFFFFFF", true, -1},
      {"$80000000", true, INT32_MIN},
      {"$000000010", true, 16},  // leading zeros do not count towards the 32 bits
      {"1F", false, 0},
      {"42 ", false, 0},
      {"0x1F", false, 0},
      {"-$10", false, 0},
      {"$", false, 0},
      {"-", false, 0},
      {"+", false, 0},
      {"2147483648", false, 0},
      {"-2147483648", false, 0},
      {"99999999999999999999999", false, 0},
      {"$100000000", false, 0},
      {"", false, 0},
      {"   ", false, 0},
      {"\t42", false, 0},  // only the space character is skipped
      {"4 2", false, 0},
      {"- 5", false, 0},
  };
  for (const Cas& c : cas) {
    std::int32_t valeur = 12345;
    EXPECT_EQ(LireEntierIni(c.texte, valeur), c.lu) << '"' << c.texte << '"';
    // The value is compared only after a successful read; what a refused text leaves in valeur is
    // not laid down here.
    if (c.lu) {
      EXPECT_EQ(valeur, c.valeur) << '"' << c.texte << '"';
    }
  }
}

TEST(TBigIniFile, SectionsSansCasse_ClesAvecCasseEtSansBlancs) {
  // The temporary Ini lives until the end of the full expression, so its folder is still there
  // while ReadInteger runs.
  EXPECT_EQ(Ini("[general]\r\nnLeft_Main=10\r\n").ini.ReadInteger("GENERAL", "nLeft_Main", -1), 10);
  EXPECT_EQ(Ini("[GENERAL]\r\nnleft_main=10\r\n").ini.ReadInteger("GENERAL", "nLeft_Main", -1), -1);
  Ini blancs("[GENERAL]\r\nnLeft_Main = 10\r\n");
  // The stored key is "nLeft_Main" followed by a space, so the name without the space finds
  // nothing and the default comes back.
  EXPECT_EQ(blancs.ini.ReadInteger("GENERAL", "nLeft_Main", -1), -1);
  EXPECT_FALSE(blancs.ini.ValueExists("GENERAL", "nLeft_Main"));
  // nothing is trimmed: the key ends with the blank and the value begins with one
  EXPECT_EQ(blancs.ini.ReadString("GENERAL", "nLeft_Main ", "?"), " 10");
  // The value " 10" still reads as 10, because leading spaces are allowed in a number.
  EXPECT_EQ(blancs.ini.ReadInteger("GENERAL", "nLeft_Main ", -1), 10);
}

TEST(TBigIniFile, ValeursLuesTellesQuelles) {
  // The first "=" of a line splits key from value and later ones belong to the value: "a=b=c" is
  // key "a" with value "b=c". A backslash at the end of a value neither escapes nor continues the
  // line.
  Ini f("[GENERAL]\r\ncDossier=C:\\Photos\\\r\na=b=c\r\nnTop_Main=\r\n;c=commentaire\r\nsans egal\r\n");
  EXPECT_EQ(f.ini.ReadString("GENERAL", "cDossier", "?"), "C:\\Photos\\");
  EXPECT_EQ(f.ini.ReadString("GENERAL", "a", "?"), "b=c");
  // A key with nothing after "=" is present, so its empty text is returned instead of the default.
  // ReadInteger falls back to 77 because empty text is no number.
  EXPECT_EQ(f.ini.ReadString("GENERAL", "nTop_Main", "?"), "");
  EXPECT_TRUE(f.ini.ValueExists("GENERAL", "nTop_Main"));
  EXPECT_EQ(f.ini.ReadInteger("GENERAL", "nTop_Main", 77), 77);
  // A leading ";" has no special meaning to a lookup: a line with "=" is a key even when it looks
  // like a comment, and a line without "=" holds no key.
  EXPECT_EQ(f.ini.ReadString("GENERAL", ";c", "?"), "commentaire");
  EXPECT_EQ(f.ini.ReadString("GENERAL", "sans egal", "?"), "?");
  EXPECT_EQ(f.ini.ReadString("GENERAL", "absente", "defaut"), "defaut");
  EXPECT_EQ(f.ini.ReadString("AUTRE", "a", "defaut"), "defaut");
  EXPECT_FALSE(f.ini.ValueExists("AUTRE", "a"));
}

TEST(TBigIniFile, EnTetes_CrochetsSeulsEnBordDeLigne) {
  // A header needs "[" as the first byte of its line and "]" as the last. " [B]" and "[C]
  // ;commentaire" fail that, so the keys below them stay in section A. The name is all that lies
  // between the outer brackets, which gives "A]B" and, for "[]", the empty name.
  Ini f(
      "x=avant\r\n"
      "[A]\r\n"
      " [B]\r\n"
      "b=dans A\r\n"
      "[C] ;commentaire\r\n"
      "c=dans A\r\n"
      "[A]B]\r\n"
      "k=dans A]B\r\n"
      "[]\r\n"
      "k=dans vide\r\n");
  ASSERT_EQ(f.ini.Sections().size(), 3u);
  EXPECT_EQ(f.ini.Sections()[0].Nom, "A");
  EXPECT_EQ(f.ini.Sections()[1].Nom, "A]B");
  // Ligne counts from zero over all the lines, those before the first header included: "x=avant"
  // is 0 and "[A]B]" is 6.
  EXPECT_EQ(f.ini.Sections()[1].Ligne, 6);
  EXPECT_EQ(f.ini.Sections()[2].Nom, "");
  EXPECT_EQ(f.ini.ReadString("A", "b", "?"), "dans A");
  EXPECT_EQ(f.ini.ReadString("A", "c", "?"), "dans A");
  EXPECT_EQ(f.ini.ReadString("B", "b", "?"), "?");
  EXPECT_EQ(f.ini.ReadString("A]B", "k", "?"), "dans A]B");
  EXPECT_EQ(f.ini.ReadString("", "k", "?"), "dans vide");
  // lines before the first header belong to no section
  EXPECT_EQ(f.ini.ReadString("", "x", "?"), "?");
  EXPECT_EQ(f.ini.ReadString("A", "x", "?"), "?");
}

TEST(TBigIniFile, SectionOuCleRepetee_LaPremiereSeuleServie) {
  // "[S]" and "[s]" are the same name, and the first one hides the second, so j=4 cannot be
  // reached through "S".
  Ini f("[S]\r\nk=1\r\nk=2\r\n[s]\r\nk=3\r\nj=4\r\n");
  EXPECT_EQ(f.ini.ReadString("S", "k", "?"), "1");
  EXPECT_EQ(f.ini.ReadString("S", "j", "?"), "?");
  f.ini.AutoSave = false;
  f.ini.WriteString("S", "k", "5");
  // Since j is not found in the first section, it is inserted at the end of that section, before
  // "[s]", and the hidden j=4 stays as it was.
  f.ini.WriteString("S", "j", "6");
  EXPECT_EQ(f.ini.Lines(), (std::vector<std::string>{"[S]", "k=5", "k=2", "j=6", "[s]", "k=3", "j=4"}));
}

TEST(TBigIniFile, NouvelleCle_ApresLesLignesDeSaSection) {
  Ini f("[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n");
  f.ini.AutoSave = false;
  // The section is matched without regard to case and its header keeps its own spelling. The new
  // line goes after the blank line that ends the section, right before "[B]".
  f.ini.WriteString("a", "nouvelle", "x");
  EXPECT_EQ(f.ini.Lines(), (std::vector<std::string>{"[A]", "a=1", "", "nouvelle=x", "[B]", "b=2"}));
  EXPECT_EQ(f.ini.Sections()[1].Ligne, 4);
  EXPECT_EQ(f.ini.ReadString("B", "b", "?"), "2");
  f.ini.WriteString("B", "b", "3");
  f.ini.WriteString("B", "c", "4");
  EXPECT_EQ(f.ini.Lines(), (std::vector<std::string>{"[A]", "a=1", "", "nouvelle=x", "[B]", "b=3", "c=4"}));
}

TEST(TBigIniFile, SectionAbsente_AjouteeEnFinSansLigneVide) {
  Ini f("; en-tete\r\n[A]\r\na=1\r\n");
  f.ini.AutoSave = false;
  // A missing section gets its header and its key at the end of the lines, and it must also enter
  // Sections() at once, so that the next read finds it without loading the file again.
  f.ini.WriteInteger("Nouvelle", "n", -12);
  EXPECT_EQ(f.ini.Lines(), (std::vector<std::string>{"; en-tete", "[A]", "a=1", "[Nouvelle]", "n=-12"}));
  ASSERT_EQ(f.ini.Sections().size(), 2u);
  EXPECT_EQ(f.ini.Sections()[1].Nom, "Nouvelle");
  EXPECT_EQ(f.ini.Sections()[1].Ligne, 3);
  EXPECT_EQ(f.ini.ReadInteger("NOUVELLE", "n", 0), -12);
}

TEST(TBigIniFile, CleExistante_LigneEntiereRemplacee) {
  // The old value holds an "=" of its own; all that follows the first one is replaced, with no
  // remainder kept.
  Ini f("[A]\r\nk=ancienne=valeur\r\n");
  f.ini.AutoSave = false;
  f.ini.WriteString("A", "k", "neuve");
  EXPECT_EQ(f.ini.Lines()[1], "k=neuve");
}

TEST(TBigIniFile, FinsDeLigneMelees_ReecritesEnCRLF) {
  struct Cas {
    std::string octets;
    std::vector<std::string> lignes;
  };
  // CRLF, a lone CR and a lone LF each end one line. A break at the very end opens no further
  // line, so "\n" is one empty line while an empty file has none. The case with a NUL gives its
  // lengths, 14 and 7 bytes, because a literal alone would stop at the NUL.
  const Cas cas[] = {
      {"[A]\ra=1\rb=2", {"[A]", "a=1", "b=2"}},
      {"[A]\na=1\r\n\r\nb=2\n", {"[A]", "a=1", "", "b=2"}},
      {"[A]\n\rb=2", {"[A]", "", "b=2"}},  // LF then CR are two line breaks
      {std::string("[A]\r\na=1\0b=2\r\n", 14), {"[A]", std::string("a=1\0b=2", 7)}},
      {"\n", {""}},
      {"", {}},
  };
  for (const Cas& c : cas) {
    Ini f(c.octets);
    EXPECT_EQ(f.ini.Lines(), c.lignes) << c.octets;
    // No key was written, yet the save must still rewrite the line ends. The last line gets a CRLF
    // even if it had no break before.
    ASSERT_TRUE(f.ini.UpdateFile());
    std::string attendu;
    for (const std::string& l : c.lignes) attendu += l + "\r\n";
    EXPECT_EQ(Contenu(f.chemin), attendu) << c.octets;
  }
}

TEST(TBigIniFile, LignesInconnues_RendueesSansChangement) {
  // The bytes \xE9 are not valid UTF-8 here, so they come back intact only if the text is never
  // converted.
  const std::string octets =
      "; Kolvo\r\nlibre=1\r\n\r\n[GENERAL]\r\n  retrait=oui\r\ninconnue=\xE9t\xE9\r\n"
      "cSeparateur=;\r\n[Autre]\r\nx=y\r\n";
  Ini f(octets);
  f.ini.AutoSave = false;
  f.ini.WriteString("GENERAL", "cSeparateur", ",");
  ASSERT_TRUE(f.ini.UpdateFile());
  std::string attendu = octets;
  // 13 is the length of "cSeparateur=;", so one line changes and the rest of the expected bytes
  // stay the original ones.
  attendu.replace(attendu.find("cSeparateur=;"), 13, "cSeparateur=,");
  EXPECT_EQ(Contenu(f.chemin), attendu);
}

// A NUL byte, written by a tool or a damaged disk, is one more byte the file does not
// understand: the lines after it are read, and a load and save with the keys unchanged gives
// the file back byte for byte, however long it is.
TEST(TBigIniFile, OctetNul_GardeTelQuel_ClesApresLuesEtReecrites) {
  std::string octets = "; Kolvo\r\n[GENERAL]\r\ncDossier=/photos/\r\n";
  constexpr char kBinaire[] = "binaire=\x01\0\xFF\0fin\r\n";
  // sizeof counts the NULs inside the array, and the 1 taken off is the terminator.
  octets.append(kBinaire, sizeof kBinaire - 1);
  octets += std::string(1, '\0') + "\r\n";
  // The loop ends between 99,900 and 99,920 bytes, since its last lines are 21 bytes long. The
  // three sections' lines that follow add 44, so the resize below can only lengthen the text, with
  // ";" as filler, and the closing CRLF makes exactly 100,000.
  for (int i = 0; octets.size() < 99'900; ++i)
    octets += "cle" + std::to_string(i) + "=valeur " + std::to_string(i) + "\r\n";
  octets += "[Autre]\r\nx=y\r\n[GENERAL2]\r\n";
  octets += "nMasqueChoixMD=5\r\n";
  octets.resize(100'000 - 2, ';');
  octets += "\r\n";
  ASSERT_EQ(octets.size(), 100'000u);

  Ini f(octets);
  f.ini.AutoSave = false;
  EXPECT_EQ(f.ini.ReadString("GENERAL", "cDossier", ""), "/photos/");
  EXPECT_EQ(f.ini.ReadString("Autre", "x", ""), "y");
  EXPECT_EQ(f.ini.ReadInteger("GENERAL2", "nMasqueChoixMD", 0), 5);
  // This key comes after both lines with NULs and in the same section, so finding it shows that
  // the search goes past them.
  EXPECT_EQ(f.ini.ReadString("GENERAL", "cle1000", ""), "valeur 1000");
  // the settings that the window writes at close, unchanged
  f.ini.WriteString("GENERAL", "cDossier", "/photos/");
  f.ini.WriteString("Autre", "x", "y");
  ASSERT_TRUE(f.ini.UpdateFile());
  // Comparing inside EXPECT_TRUE keeps a failure from printing both strings of 100,000 bytes.
  EXPECT_TRUE(Contenu(f.chemin) == octets);
}

TEST(TBigIniFile, AutoSave_EcritAChaqueEcriture_SinonAttendUpdateFile) {
  const std::string avant = "[GENERAL]\r\nn=1\r\n";
  Ini f(avant);
  EXPECT_TRUE(f.ini.AutoSave);
  f.ini.WriteInteger("GENERAL", "n", 2);
  EXPECT_EQ(Contenu(f.chemin), "[GENERAL]\r\nn=2\r\n");

  f.ini.AutoSave = false;
  f.ini.WriteInteger("GENERAL", "n", 3);
  f.ini.WriteString("GENERAL", "c", "x");
  EXPECT_EQ(Contenu(f.chemin), "[GENERAL]\r\nn=2\r\n");
  {
    // A second object on the same file goes away with an unsaved change: destruction must not save
    // it, so 99 never reaches the disk.
    TBigIniFile autre(f.chemin);
    autre.AutoSave = false;
    autre.WriteInteger("GENERAL", "n", 99);
  }
  EXPECT_EQ(Contenu(f.chemin), "[GENERAL]\r\nn=2\r\n");
  ASSERT_TRUE(f.ini.UpdateFile());
  EXPECT_EQ(Contenu(f.chemin), "[GENERAL]\r\nn=3\r\nc=x\r\n");
}

TEST(TBigIniFile, FichierAbsent_DixClesDansLOrdreDeLeurPremiereEcriture) {
  DossierTemporaire dossier;
  const std::string chemin = dossier.Dossier() + "Kolvo.ini";
  TBigIniFile ini(chemin);
  EXPECT_TRUE(ini.Lines().empty());
  // With no file there are no lines, and reading gives the default without creating the key.
  EXPECT_EQ(ini.ReadInteger("GENERAL", "n0", 5), 5);
  ini.AutoSave = false;
  std::string attendu = "[GENERAL]\r\n";
  for (int i = 0; i < 10; ++i) {
    // The first write creates the "[GENERAL]" header, and the later ones add their keys below it.
    ini.WriteInteger("GENERAL", "n" + std::to_string(i), i);
    attendu += "n" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  }
  ini.WriteInteger("GENERAL", "n3", 33);  // a rewrite keeps the key in place
  attendu.replace(attendu.find("n3=3"), 4, "n3=33");
  EXPECT_FALSE(std::filesystem::exists(chemin));
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(Contenu(chemin), attendu);
}

TEST(TBigIniFile, DossierAbsent_EchecSilencieux_LignesGardeesPourPlusTard) {
  DossierTemporaire dossier;
  const std::string chemin = dossier.Dossier() + "absent/Kolvo.ini";
  TBigIniFile ini(chemin);
  ini.WriteString("GENERAL", "cDossier", "/photos/");  // AutoSave on: the save fails quietly
  EXPECT_EQ(ini.Lines(), (std::vector<std::string>{"[GENERAL]", "cDossier=/photos/"}));
  EXPECT_FALSE(ini.UpdateFile());
  EXPECT_FALSE(std::filesystem::exists(chemin));

  dossier.CreerDossier("absent");
  // The same object saves once the folder exists, so a failed save must neither drop its lines nor
  // prevent another attempt.
  EXPECT_TRUE(ini.UpdateFile());
  EXPECT_EQ(Contenu(chemin), "[GENERAL]\r\ncDossier=/photos/\r\n");
}

TEST(TBigIniFile, DossierAuLieuDeFichier_RienLuRienEcrit) {
  DossierTemporaire dossier;
  dossier.CreerDossier("Kolvo.ini");
  const std::string chemin = dossier.Dossier() + "Kolvo.ini";
  TBigIniFile ini(chemin);
  EXPECT_TRUE(ini.Lines().empty());
  ini.WriteString("GENERAL", "k", "v");
  EXPECT_FALSE(ini.UpdateFile());
  EXPECT_TRUE(std::filesystem::is_directory(chemin));
  // The value written is still served from memory, although nothing could be saved.
  EXPECT_EQ(ini.ReadString("GENERAL", "k", "?"), "v");
}

// A remembered folder whose name holds "\n[GENERAL]" must not split its line and open a
// section that hides the settings after it: the key keeps its former value.
TEST(TBigIniFile, ValeurAvecSautDeLigne_PasEcrite_AncienneGardee) {
  Ini f("[GENERAL]\r\ncDossier=/photos/\r\nn=1\r\n");
  f.ini.AutoSave = false;
  // LF, CR and NUL are refused one by one, for a key that exists and for one that does not. A NUL
  // already in the file is kept, but a new value may not bring one in.
  for (const std::string& valeur :
       {std::string("/a\n[GENERAL]\nn=2/"), std::string("/a\rb/"), std::string("/a\0b/", 5)}) {
    f.ini.WriteString("GENERAL", "cDossier", valeur);
    f.ini.WriteString("GENERAL", "nouvelle", valeur);
  }
  EXPECT_EQ(f.ini.ReadString("GENERAL", "cDossier", ""), "/photos/");
  EXPECT_FALSE(f.ini.ValueExists("GENERAL", "nouvelle"));
  ASSERT_TRUE(f.ini.UpdateFile());
  EXPECT_EQ(Contenu(f.chemin), "[GENERAL]\r\ncDossier=/photos/\r\nn=1\r\n");
}

// Some editors begin a UTF-8 file with a byte-order mark: it is skipped when reading, so the
// first section is found, and kept when writing.
TEST(TBigIniFile, MarqueUtf8_IgnoreeALaLectureGardeeALEcriture) {
  Ini f("\xEF\xBB\xBF[GENERAL]\r\ncSeparateur=;\r\n");
  EXPECT_EQ(f.ini.ReadString("GENERAL", "cSeparateur", "|"), ";");
  EXPECT_EQ(f.ini.Lines().front(), "[GENERAL]");
  // AutoSave is still on, so this write saves at once and the bytes can be compared without
  // UpdateFile.
  f.ini.WriteString("GENERAL", "cSeparateur", ",");
  EXPECT_EQ(Contenu(f.chemin), "\xEF\xBB\xBF[GENERAL]\r\ncSeparateur=,\r\n");

  // A file that began without the mark must not gain one when it is saved.
  Ini sansMarque("[GENERAL]\r\n");
  sansMarque.ini.WriteString("GENERAL", "a", "1");
  EXPECT_EQ(Contenu(sansMarque.chemin), "[GENERAL]\r\na=1\r\n");
}
