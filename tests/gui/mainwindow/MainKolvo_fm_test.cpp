/*
 * Checks the main window from outside: a settings file is put in a temporary program folder, the
 * real window is opened on it, and its controls are looked up by object name and compared with
 * expected states or pixel figures. Mouse and key events are simulated where a rule depends on
 * user input. Destroying the window is the step after which the settings file is read back, so
 * tests about saved values reset the pointer first and copy whatever they still need from the
 * window. Settings have to be on disk before the window is built. Several width checks share one
 * set of rules: 249 pixels at least for the left panel, 540 kept beside it in the outer width, and
 * a 3-pixel splitter handle between the panels.
 */
#include "mainwindow/MainKolvo_fm.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ChiffresDisposition.h"
#include "DossierTemporaire.h"
#include "FolderTreeView/FolderTreeView.h"
#include "ImpressionQt.h"
#include "PiloteFenetre.h"
#include "mainwindow/VueRapport.h"

namespace {

// A program folder of its own in a temporary folder, with or without a settings file.
class FenetreKolvo : public ::testing::Test {
protected:
  // Declaration order matters for these three: members are initialised from top to bottom, and the
  // program path comes from the temporary folder, the settings path from the program path. The
  // path returned for a folder already ends with its separator, which is why the file name is
  // appended directly.
  DossierTemporaire dossier;
  const std::string programme = dossier.CreerDossier("programme");
  const std::string ini = programme + "Kolvo.ini";

  // Supplies the section header, so callers pass key lines alone, each with its own CRLF. It has
  // to run before Ouvrir, since the window is given the path and not the contents.
  void Reglages(const std::string& lignes) { dossier.Ecrire("programme/Kolvo.ini", "[GENERAL]\r\n" + lignes); }

  // The window is shown before it is handed over, because the tests read visibility, focus and
  // laid-out geometry. The caller owns it, and resetting the pointer is how a test ends a session.
  std::unique_ptr<TfmMainKolvo> Ouvrir() {
    auto f = std::make_unique<TfmMainKolvo>(Q(programme), Q(ini));
    f->show();
    return f;
  }

  // A normal window whose client area has the given size.
  std::unique_ptr<TfmMainKolvo> OuvrirNormale(int largeur, int hauteur, const std::string& autres = "") {
    // State 0 has to be written explicitly: with no state key the window opens maximised and the
    // requested size would be merely its restore size. Further settings in the last argument must
    // end with CRLF like the others.
    Reglages("nEtatFen_Main=0\r\nnWidth_Main=" + std::to_string(largeur) +
             "\r\nnHeight_Main=" + std::to_string(hauteur) + "\r\n" + autres);
    return Ouvrir();
  }

  // Cuts the file at each CRLF, read in binary so that line ends arrive untranslated. Text after
  // the last CRLF is dropped: "a\r\nb" gives just "a". A file that cannot be opened reads as no
  // bytes and so gives no lines.
  std::vector<std::string> LignesIni() const {
    std::ifstream f(ini, std::ios::binary);
    const std::string octets{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    std::vector<std::string> lignes;
    for (std::size_t debut = 0, fin; (fin = octets.find("\r\n", debut)) != std::string::npos; debut = fin + 2) {
      lignes.push_back(octets.substr(debut, fin - debut));
    }
    return lignes;
  }

  // Returns the first match in the file whatever its section, with case respected. Including the
  // equals sign in the prefix stops a key from matching a longer one that starts alike, and the
  // marker for a missing key keeps it distinct from a key that has no value.
  std::string ValeurIni(const std::string& cle) const {
    for (const std::string& l : LignesIni()) {
      if (l.starts_with(cle + "=")) return l.substr(cle.size() + 1);
    }
    return "<absente>";
  }
};

// Gives the checked rows in ascending order, which lets tests compare the result directly with a
// list of bit numbers: row i stands for bit i of nMasqueChoixMD.
std::vector<int> ItemsCoches(const QWidget& f) {
  const auto* lb = Controle<QListWidget>(f, "lbChoixMD");
  std::vector<int> coches;
  for (int i = 0; i < lb->count(); ++i) {
    if (lb->item(i)->checkState() == Qt::Checked) coches.push_back(i);
  }
  return coches;
}

QRect Rect(int l, int t, int w, int h) { return QRect(l, t, w, h); }

// Qt gives a maximised window its size after the show event; the test screen is wider than
// the 800-pixel restore size.
bool AttendreTailleMaximisee(const QWidget& f) {
  // Runs the event loop while waiting, for at most five seconds, and returns false if the size
  // never comes. Both comparisons are strict, so the 800 by 600 restore size does not pass for the
  // final one.
  return QTest::qWaitFor([&] { return f.width() > 800 && f.height() > 600; }, 5000);
}

// A hidden message box does not count, nor does a dialog of another class.
bool UneBoiteDeMessageOuverte() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMessageBox*>(w) != nullptr && w->isVisible()) return true;
  }
  return false;
}

}  // namespace

// No settings file is written beforehand, so what is seen here are the built-in defaults: all 27
// items checked, the program folder selected, and a maximised window that restores to 800 by 600.
TEST_F(FenetreKolvo, PremierDemarrage_ReglagesParDefaut) {
  auto f = Ouvrir();
  EXPECT_EQ(f->windowTitle(), "Kolvo v 1.00");
  EXPECT_EQ(f->objectName(), "fmMainKolvo");
  EXPECT_EQ(ItemsCoches(*f).size(), 27u);
  EXPECT_EQ(f->NbChoixMDCoches(), 27);
  EXPECT_EQ(Controle<QListWidget>(*f, "lbChoixMD")->currentRow(), 0);
  EXPECT_EQ(Controle<QComboBox>(*f, "cbSeparateur")->currentText(), "|");
  EXPECT_EQ(Controle<TFolderTreeView>(*f, "tvDossiers")->GetSelectedPath(), programme);
  EXPECT_TRUE(f->windowState() & Qt::WindowMaximized);
  EXPECT_EQ(f->normalGeometry().size(), QSize(800, 600));
  EXPECT_EQ(Controle<QWidget>(*f, "pnGauche")->width(), 249);
  // The file comes into being through this step; the values below are read from what the closing
  // window wrote.
  f.reset();
  // restored, the window stands at 0, 0
  EXPECT_EQ(ValeurIni("nLeft_Main"), "0");
  EXPECT_EQ(ValeurIni("nTop_Main"), "0");
}

TEST_F(FenetreKolvo, DossierDisparu_DossierDuProgrammeSansMessage) {
  // The path lies inside the temporary folder but is never created, so it is certain to be
  // missing.
  Reglages("cDossier=" + dossier.Dossier() + "efface/\r\n");
  auto f = Ouvrir();
  EXPECT_EQ(Controle<TFolderTreeView>(*f, "tvDossiers")->GetSelectedPath(), programme);
  EXPECT_FALSE(UneBoiteDeMessageOuverte());
}

TEST_F(FenetreKolvo, DossierMemorise_Selectionne) {
  const std::string photos = dossier.CreerDossier("photos");
  Reglages("cDossier=" + photos + "\r\n");
  auto f = Ouvrir();
  EXPECT_EQ(Controle<TFolderTreeView>(*f, "tvDossiers")->GetSelectedPath(), photos);
}

// A folder named in another encoding than UTF-8 is selected and remembered by its bytes.
TEST_F(FenetreKolvo, DossierMemoriseNonUtf8_SelectionneEtEcritTelQuel) {
  // The byte E9 is an accented e in Latin-1. In UTF-8 it would open a three-byte sequence, and the
  // t that follows cannot continue one, so the name is invalid UTF-8. The tree shows the letter as
  // C3 A9, while the path and the saved setting keep the single byte.
  const std::string vacances = dossier.CreerDossier("Vacances d'\xE9t\xE9");
  Reglages("cDossier=" + vacances + "\r\n");
  auto f = Ouvrir();
  auto* tv = Controle<TFolderTreeView>(*f, "tvDossiers");
  EXPECT_EQ(tv->GetSelectedPath(), vacances);
  // Stops the test here if nothing is selected, since the next line dereferences the item.
  ASSERT_NE(tv->currentItem(), nullptr);
  EXPECT_EQ(tv->currentItem()->text(0), QString::fromUtf8("Vacances d'\xC3\xA9t\xC3\xA9"));
  f.reset();
  EXPECT_EQ(ValeurIni("cDossier"), vacances);
}

// A key that is present without a value differs from a missing key: the missing one falls back to
// the program folder, whereas this one stays without a folder and is written back that way.
TEST_F(FenetreKolvo, DossierVide_AucunDossierChoisi_EtEcritVide) {
  Reglages("cDossier=\r\n");
  Ouvrir().reset();
  EXPECT_EQ(ValeurIni("cDossier"), "");
}

TEST_F(FenetreKolvo, EtatEtBornesMemorises_Restaures) {
  Reglages("nEtatFen_Main=0\r\nnLeft_Main=100\r\nnTop_Main=50\r\nnWidth_Main=900\r\nnHeight_Main=700\r\n");
  auto f = Ouvrir();
  // The mask leaves out other state bits, such as the active flag, which may be set on a normal
  // window too.
  EXPECT_EQ(f->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), Qt::WindowNoState);
  // the frame's position, the client area's size
  EXPECT_EQ(f->pos(), QPoint(100, 50));
  EXPECT_EQ(f->size(), QSize(900, 700));
  f.reset();
  EXPECT_EQ(ValeurIni("nEtatFen_Main"), "0");
  EXPECT_EQ(ValeurIni("nLeft_Main"), "100");
  EXPECT_EQ(ValeurIni("nTop_Main"), "50");
  EXPECT_EQ(ValeurIni("nWidth_Main"), "900");
  EXPECT_EQ(ValeurIni("nHeight_Main"), "700");
}

// Bounds that no screen holds (a hand-edited file, a screen unplugged since) give a window
// that fits on the screen, and the bounds written back are those it opened with, so the
// next start is sound too. The test screen is 1920 × 1080.
TEST_F(FenetreKolvo, BornesHorsEcran_RameneesSurLEcranEtEcritesAinsi) {
  // The cases are a window too large, one far beyond the top left, one far to the right, and a mix
  // with a negative height. In the first, 100 + 2147483647 does not fit in a 32-bit int, so
  // computing a right edge is put to the test as well.
  const std::string cas[] = {
      "nLeft_Main=100\r\nnTop_Main=50\r\nnWidth_Main=2147483647\r\nnHeight_Main=2147483647\r\n",
      "nLeft_Main=-100000\r\nnTop_Main=-100000\r\nnWidth_Main=900\r\nnHeight_Main=700\r\n",
      "nLeft_Main=2147483647\r\nnTop_Main=50\r\nnWidth_Main=900\r\nnHeight_Main=700\r\n",
      "nLeft_Main=-2147483647\r\nnTop_Main=-2147483647\r\nnWidth_Main=2147483647\r\nnHeight_Main=-7\r\n",
  };
  const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
  for (const std::string& bornes : cas) {
    Reglages("nEtatFen_Main=0\r\n" + bornes);
    auto f = Ouvrir();
    // Lets pending window events be handled first, so that the frame and position read below are
    // settled.
    QCoreApplication::processEvents();
    const QRect fenetre = f->frameGeometry();
    EXPECT_TRUE(ecran.contains(fenetre)) << bornes << " " << fenetre.x() << "," << fenetre.y() << " " << fenetre.width()
                                         << "x" << fenetre.height();
    // Taken before the reset, which destroys the window. The pair matches what the file stores:
    // the frame's corner and the client area's size.
    const QPoint position = f->pos();
    const QSize taille = f->size();
    f.reset();
    EXPECT_EQ(ValeurIni("nLeft_Main"), std::to_string(position.x())) << bornes;
    EXPECT_EQ(ValeurIni("nTop_Main"), std::to_string(position.y())) << bornes;
    EXPECT_EQ(ValeurIni("nWidth_Main"), std::to_string(taille.width())) << bornes;
    EXPECT_EQ(ValeurIni("nHeight_Main"), std::to_string(taille.height())) << bornes;
  }
}

// State 1 reopens the window minimised, but the stored 100, 50, 900 and 700 are not taken up.
// Closing then replaces them in the file with the default 0, 0, 800 and 600.
TEST_F(FenetreKolvo, Minimisee_RevientAuxBornesParDefaut) {
  Reglages("nEtatFen_Main=1\r\nnLeft_Main=100\r\nnTop_Main=50\r\nnWidth_Main=900\r\nnHeight_Main=700\r\n");
  auto f = Ouvrir();
  EXPECT_TRUE(f->windowState() & Qt::WindowMinimized);
  EXPECT_EQ(f->normalGeometry().size(), QSize(800, 600));
  f.reset();
  EXPECT_EQ(ValeurIni("nEtatFen_Main"), "1");
  EXPECT_EQ(ValeurIni("nLeft_Main"), "0");
  EXPECT_EQ(ValeurIni("nTop_Main"), "0");
  EXPECT_EQ(ValeurIni("nWidth_Main"), "800");
  EXPECT_EQ(ValeurIni("nHeight_Main"), "600");
}

TEST_F(FenetreKolvo, LargeurGauche_JamaisSousLeMinimum) {
  struct Cas {
    int memorisee, attendue;
  };
  // Both 100 and -5 fall below the floor and become 249, while 300 passes through: in a client
  // width of 1000 it leaves 697 for the right panel. For 300 the least client width is 300 + 540 -
  // 8 = 832, and the least height is 600 - 34 = 566.
  for (const Cas c : {Cas{100, 249}, Cas{300, 300}, Cas{-5, 249}}) {
    auto f = OuvrirNormale(1000, 700, "pnGauche.Width=" + std::to_string(c.memorisee) + "\r\n");
    EXPECT_EQ(Controle<QWidget>(*f, "pnGauche")->width(), c.attendue) << c.memorisee;
    // the least outer size, L + 540 by 600, less the designed frame of 8 by 34
    EXPECT_EQ(f->minimumSize(), QSize(c.attendue + 532, 566)) << c.memorisee;
    f.reset();
    // The width in use is what gets saved, so a stored value that was too small is replaced at the
    // first close.
    EXPECT_EQ(ValeurIni("pnGauche.Width"), std::to_string(c.attendue));
  }
}

TEST_F(FenetreKolvo, MasqueChoixMD_CochesRestaurees) {
  struct Cas {
    std::string valeur;
    std::vector<int> coches;
  };
  std::vector<int> toutes(27);
  // Rows 0 to 26, the expected list whenever all 27 low bits are set or the value cannot be read
  // as a number.
  for (int i = 0; i < 27; ++i) toutes[static_cast<std::size_t>(i)] = i;
  // The value 5 is binary 101, hence rows 0 and 2. A dollar sign introduces hexadecimal: $8000001
  // is bit 27 plus bit 0, and just row 0 exists. 134217727 is 2^27 - 1, exactly the 27 valid bits,
  // and -1 has those bits set among others.
  const Cas cas[] = {
      {"5", {0, 2}},         {"0", {}}, {"abc", toutes}, {"-1", toutes},  // the bits above the 27 items are ignored
      {"$8000001", {0}},                                                  // bit 27 alone is ignored too
      {"134217727", toutes},
  };
  for (const Cas& c : cas) {
    Reglages("nMasqueChoixMD=" + c.valeur + "\r\n");
    auto f = Ouvrir();
    EXPECT_EQ(ItemsCoches(*f), c.coches) << c.valeur;
    EXPECT_EQ(f->NbChoixMDCoches(), static_cast<int>(c.coches.size())) << c.valeur;
  }
}

TEST_F(FenetreKolvo, MasqueChoixMD_EcritALaFermeture) {
  auto f = Ouvrir();
  auto* lb = Controle<QListWidget>(*f, "lbChoixMD");
  for (int i = 0; i < lb->count(); ++i) {
    // Rows 0, 1 and 3 give 1 + 2 + 8 = 11, the mask expected in the file.
    lb->item(i)->setCheckState(i == 0 || i == 1 || i == 3 ? Qt::Checked : Qt::Unchecked);
  }
  f.reset();
  EXPECT_EQ(ValeurIni("nMasqueChoixMD"), "11");
}

TEST_F(FenetreKolvo, Separateur_AllerRetour) {
  // A separator that is present but blank must survive a session and not turn into the default
  // bar.
  Reglages("cSeparateur=\r\n");
  auto f = Ouvrir();
  auto* cb = Controle<QComboBox>(*f, "cbSeparateur");
  EXPECT_EQ(cb->currentText(), "");
  f.reset();
  EXPECT_EQ(ValeurIni("cSeparateur"), "");

  // The old window was reset before this assignment for a reason: make_unique builds the new
  // window before the assignment would destroy an old one, so the new one would read the file
  // before the old one had saved. The control pointer has to be fetched again too.
  f = Ouvrir();
  cb = Controle<QComboBox>(*f, "cbSeparateur");
  cb->lineEdit()->selectAll();
  // The x takes the place of the selection and fills the one-character limit, so the y is refused.
  QTest::keyClicks(cb->lineEdit(), "xy");  // one character at most
  EXPECT_EQ(cb->currentText(), "x");
  f.reset();
  EXPECT_EQ(ValeurIni("cSeparateur"), "x");
}

// The comparison covers the whole file, so the order of the ten keys under the header is fixed
// along with their values. Adding or moving a saved key means updating this list.
TEST_F(FenetreKolvo, FichierNeuf_ClesDansLOrdre) {
  Ouvrir().reset();
  const std::vector<std::string> attendu = {
      "[GENERAL]",          "kcVersion=v 1.00", "cDossier=" + programme, "cSeparateur=|", "nMasqueChoixMD=134217727",
      "pnGauche.Width=249", "nEtatFen_Main=2",  "nLeft_Main=0",          "nTop_Main=0",   "nWidth_Main=800",
      "nHeight_Main=600",
  };
  EXPECT_EQ(LignesIni(), attendu);
}

TEST_F(FenetreKolvo, FichierExistant_LignesEtrangeresGardees) {
  // The section is found although its name is in lower case, and a lone semicolon after the equals
  // sign is read as a value, not as a comment. The six lines given here must keep their place and
  // text.
  dossier.Ecrire("programme/Kolvo.ini", "; notes\r\n[Autre]\r\na=1\r\n[general]\r\ncSeparateur=;\r\ninconnue=2\r\n");
  Ouvrir().reset();
  const std::vector<std::string> lignes = LignesIni();
  // Guards the iterator range and the index below, which would run past the end of a shorter list.
  ASSERT_GE(lignes.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(lignes.begin(), lignes.begin() + 6),
            (std::vector<std::string>{"; notes", "[Autre]", "a=1", "[general]", "cSeparateur=;", "inconnue=2"}));
  EXPECT_EQ(lignes[6], "kcVersion=v 1.00");
  // Ten keys are saved in all and one is already there, so 6 + 9 = 15. The new lines follow the
  // unknown key instead of replacing it.
  EXPECT_EQ(lignes.size(), 15u);  // cSeparateur rewritten in place, nine keys added
}

TEST_F(FenetreKolvo, Quitter_FermeEtEcrit) {
  auto f = Ouvrir();
  // The click hides the window but the object lives on, which is why its visibility can still be
  // asked for before the reset.
  QTest::mouseClick(Controle<QToolButton>(*f, "btQuitter"), Qt::LeftButton);
  EXPECT_FALSE(f->isVisible());
  f.reset();
  EXPECT_EQ(ValeurIni("kcVersion"), "v 1.00");
}

TEST_F(FenetreKolvo, EtatDeDepart_DesControles) {
  auto f = Ouvrir();
  for (const char* nom : {"btCopierRes", "btSauvegarderRes", "btImprimerRes"}) {
    EXPECT_FALSE(Controle<QToolButton>(*f, nom)->isEnabled()) << nom;
  }
  const auto* gg = Controle<QProgressBar>(*f, "ggAfficherMetaDonnees");
  EXPECT_FALSE(gg->isVisible());
  EXPECT_EQ(gg->value(), 0);
  // The bar lies exactly over the button, ready to take its place when shown; moving or resizing
  // one means doing the same to the other.
  EXPECT_EQ(gg->geometry(), Controle<QToolButton>(*f, "btAfficherMetaDonnees")->geometry());
  const auto* pc = Controle<QTabWidget>(*f, "pcResultat");
  EXPECT_EQ(pc->currentWidget(), Controle<QWidget>(*f, "tsResFormate"));
  EXPECT_EQ(pc->tabText(0), "Formaté");
  EXPECT_EQ(pc->tabText(1), "Brut");
  const auto* lecture = Controle<QToolButton>(*f, "btLectRecurs");
  EXPECT_TRUE(lecture->isCheckable());
  EXPECT_FALSE(lecture->isChecked());

  const auto* cb = Controle<QComboBox>(*f, "cbSeparateur");
  EXPECT_TRUE(cb->isEditable());
  ASSERT_EQ(cb->count(), 3);
  EXPECT_EQ(cb->itemText(0), ";");
  EXPECT_EQ(cb->itemText(1), ",");
  EXPECT_EQ(cb->itemText(2), "|");

  for (const char* nom : {"mmResFormate", "mmResBrut"}) {
    // read-only and never wrapped by design: both scroll bars always there
    const auto* mm = Controle<TVueRapport>(*f, nom);
    EXPECT_EQ(mm->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn) << nom;
    EXPECT_EQ(mm->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn) << nom;
  }
  EXPECT_EQ(Controle<QToolButton>(*f, "btMDEXIFToutes")->toolTip(), "Ajouter toutes les données <SG>EXIF</SG/>");
  EXPECT_EQ(Controle<QToolButton>(*f, "btMDIPTCAucune")->toolTip(), "Enlever toutes les données <SG>IPTC</SG/>");
  EXPECT_EQ(Controle<QToolButton>(*f, "btMDEXIFAucune")->palette().color(QPalette::ButtonText), QColor(0, 128, 0));
  // teal, as dark as it must be to read on the button's face
  const QColor iptc = Controle<QToolButton>(*f, "btMDIPTCToutes")->palette().color(QPalette::ButtonText);
  // Hue and saturation are compared instead of the exact colour, which leaves room for a darker
  // shade: hue 180 at full saturation, with a lightness no greater than that of (0, 128, 128),
  // which is 64.
  EXPECT_EQ(std::make_pair(iptc.hue(), iptc.saturation()), std::make_pair(QColor(0, 128, 128).hue(), 255));
  EXPECT_LE(iptc.lightness(), QColor(0, 128, 128).lightness());
}

TEST_F(FenetreKolvo, Legendes_AvecLeursRaccourcis) {
  auto f = Ouvrir();
  struct Cas {
    const char* nom;
    const char* texte;
  };
  // An ampersand marks the letter that works with Alt. Captions without one have no accelerator;
  // the EXIF and IPTC captions each appear on two buttons, told apart here by object name.
  const Cas boutons[] = {
      {"btLectRecurs", "&lecture récursive"},
      {"btExplorer", "&Explorer"},
      {"btImgsToutes", "&Toutes"},
      {"btImgsAucune", "&Aucune"},
      {"btMDEXIFToutes", "EXIF"},
      {"btMDEXIFAucune", "EXIF"},
      {"btMDIPTCToutes", "IPTC"},
      {"btMDIPTCAucune", "IPTC"},
      {"btAfficherMetaDonnees", "A&fficher les méta-données"},
      {"btCopierRes", "Copier vers le presse-papiers"},
      {"btSauvegarderRes", "Sauvegarder..."},
      {"btImprimerRes", "Imprimer..."},
      {"btQuitter", "&Quitter"},
  };
  for (const Cas& c : boutons) {
    const auto* bt = Controle<QToolButton>(*f, c.nom);
    EXPECT_EQ(bt->text(), QString::fromUtf8(c.texte)) << c.nom;
    // buttons are clicked, never focused
    EXPECT_EQ(bt->focusPolicy(), Qt::NoFocus) << c.nom;
  }
  struct Etiquette {
    const char* nom;
    const char* texte;
    const char* compagnon;
  };
  const Etiquette etiquettes[] = {
      {"stDossiers", "&Dossiers", "tvDossiers"},       {"stChoixMD", "&Choix des méta-données", "lbChoixMD"},
      {"stSeparateur", "&Séparateur", "cbSeparateur"}, {"stResultat", "&Résultat", "mmResFormate"},
      {"stImages", "0 &Image(s)", "lbImages"},
  };
  for (const Etiquette& e : etiquettes) {
    const auto* st = Controle<QLabel>(*f, e.nom);
    EXPECT_EQ(st->text(), QString::fromUtf8(e.texte)) << e.nom;
    // A label cannot act on its own accelerator; Qt passes the focus to its buddy. Without this
    // link Alt and the underlined letter would do nothing.
    EXPECT_EQ(st->buddy(), Controle<QWidget>(*f, e.compagnon)) << e.nom;
  }
}

TEST_F(FenetreKolvo, Clavier_OrdreEtRaccourcis) {
  auto f = Ouvrir();
  // Focus and shortcuts work in the active window, so activation is requested and awaited before
  // any key is sent.
  QApplication::setActiveWindow(f.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));

  // Tab walks the focusable controls in their order; the page control takes no focus
  Controle<QWidget>(*f, "tvDossiers")->setFocus();
  std::vector<QString> ordre;
  // The name is noted before each Tab, so six turns record the five controls and the return to the
  // first. The last Tab leaves the focus on lbImages, which means the Alt+C below really has to
  // move it.
  for (int i = 0; i < 6; ++i) {
    ordre.push_back(QApplication::focusWidget()->objectName());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(ordre, (std::vector<QString>{"tvDossiers", "lbImages", "lbChoixMD", "cbSeparateur", "mmResFormate",
                                         "tvDossiers"}));

  QTest::keyClick(f.get(), Qt::Key_C, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), Controle<QWidget>(*f, "lbChoixMD"));
  QTest::keyClick(f.get(), Qt::Key_S, Qt::AltModifier);
  EXPECT_TRUE(Controle<QWidget>(*f, "cbSeparateur")->hasFocus());
  EXPECT_EQ(Controle<QToolButton>(*f, "btLectRecurs")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_L));
  // a button pressed through its accelerator shows itself down a moment before it acts
  QTest::keyClick(f.get(), Qt::Key_Q, Qt::AltModifier);
  // The click is carried out later by a timer, so the test waits with the event loop running
  // instead of looking at once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !f->isVisible(); }, 2000));
}

TEST_F(FenetreKolvo, DialogueDeSauvegarde_Reglages) {
  auto f = Ouvrir();
  QFileDialog* sd = f->sdResultat();
  EXPECT_EQ(sd->objectName(), "sdResultat");
  EXPECT_EQ(sd->windowTitle(), "Sauvegarde du résultat");
  EXPECT_EQ(sd->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(sd->defaultSuffix(), "rtf");
  EXPECT_EQ(sd->nameFilters(), (QStringList{"Format texte enrichi (*.rtf)", "Format texte (*.txt)"}));
  EXPECT_FALSE(sd->testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_EQ(f->sdResultat(), sd);  // one dialog for the run, which remembers its folder
}

TEST_F(FenetreKolvo, TailleDeConception_ControlesEnPlace) {
  // The client width is the sum of the two panels and the 3-pixel handle, which leaves both at
  // their design widths with nothing to share out.
  auto f = OuvrirNormale(kGaucheConception + 3 + kDroiteConception, kHauteurClientConception);
  // A wrong window size would make each figure below fail, so the test stops here in that case.
  ASSERT_EQ(f->size(), QSize(796, 566));
  EXPECT_EQ(Controle<QWidget>(*f, "pnGauche")->width(), kGaucheConception);
  EXPECT_EQ(Controle<QWidget>(*f, "pnDroit")->width(), kDroiteConception);
  for (const TChiffreControle& c : kChiffresConception) {
    const TRectangle& r = c.attendu;
    EXPECT_EQ(Controle<QWidget>(*f, c.nom)->geometry(), Rect(r.Left, r.Top, r.Width, r.Height)) << c.nom;
  }
  // For these two labels a single coordinate is compared, not the whole rectangle.
  EXPECT_EQ(Controle<QWidget>(*f, "stImages")->y(), kHautStImagesConception);
  EXPECT_EQ(Controle<QWidget>(*f, "stSeparateur")->x(), kGaucheStSeparateurConception);
}

TEST_F(FenetreKolvo, GrandeFenetre_ControlesEnProportion) {
  const TChiffresGrandeFenetre& g = kGrandeFenetre;
  auto f = OuvrirNormale(249 + 3 + g.droite, g.hauteurClient);
  EXPECT_EQ(Controle<QWidget>(*f, "pnDroit")->width(), g.droite);
  EXPECT_EQ(Controle<QWidget>(*f, "btAfficherMetaDonnees")->width(), g.afficher);
  EXPECT_EQ(Controle<QWidget>(*f, "btMDIPTCAucune")->width(), g.groupe);
  EXPECT_EQ(Controle<QWidget>(*f, "btCopierRes")->width(), g.copier);
  EXPECT_EQ(Controle<QWidget>(*f, "btQuitter")->width(), g.quitter);
  EXPECT_EQ(Controle<QWidget>(*f, "tvDossiers")->height(), g.arbre);
  EXPECT_EQ(Controle<QWidget>(*f, "lbImages")->height(), g.images);

  // a resize of the window leaves the left panel's widths alone and follows in the right one
  f->resize(1100, 800);
  EXPECT_EQ(Controle<QWidget>(*f, "pnGauche")->width(), 249);
  EXPECT_EQ(Controle<QWidget>(*f, "tvDossiers")->width(), 233);
  EXPECT_EQ(Controle<QWidget>(*f, "pcResultat")->width(), 1100 - 249 - 3 - 16);
  EXPECT_EQ(Controle<QWidget>(*f, "pcResultat")->height(), 800 - 253);
}

TEST_F(FenetreKolvo, Separateur_DeposeLaOuLaDroiteTientEncore) {
  struct Cas {
    int deposeA, gauche;
  };
  const Cas cas[] = {
      {593, 460},  // leaves the right panel 400 wide: the left one gives way to 1000 - 540
      {400, 400},
      {100, 249},  // the splitter keeps 249 on the left
      {900, 460},  // and 249 on the right, then the right panel's rule applies
  };
  for (const Cas& c : cas) {
    auto f = OuvrirNormale(1000, 700);
    // a window 1000 pixels wide outside
    f->resize(1000 - (f->frameGeometry().width() - f->width()), 700);
    ASSERT_EQ(f->frameGeometry().width(), 1000);
    // Handle 1 is the one between the two panels; Qt keeps handle 0, before the first widget,
    // hidden.
    QSplitterHandle* poignee = Controle<QSplitter>(*f, "spVert")->handle(1);
    const QPoint depart(1, 100);
    QTest::mousePress(poignee, Qt::LeftButton, {}, depart);
    // the splitter puts the left edge of the handle's grab area where it is dropped
    const QPoint arrivee = depart + QPoint(c.deposeA - poignee->x(), 0);
    QTest::mouseMove(poignee, arrivee);
    QTest::mouseRelease(poignee, Qt::LeftButton, {}, arrivee);
    const int gauche = Controle<QWidget>(*f, "pnGauche")->width();
    EXPECT_EQ(gauche, c.gauche) << c.deposeA;
    EXPECT_EQ(Controle<QWidget>(*f, "tvDossiers")->width(), gauche - 16) << c.deposeA;
    // For a left width of 460 this gives 436 / 2 + 16 = 234; for 249 the division rounds down, 112
    // + 16 = 128.
    EXPECT_EQ(Controle<QWidget>(*f, "btExplorer")->x(), (gauche - 24) / 2 + 16) << c.deposeA;
    // The least width follows the drop. At the limit, 460 + 532 = 992, which is 1000 less the
    // designed frame of 8, so the window does not have to grow.
    EXPECT_EQ(f->minimumWidth(), gauche + 532) << c.deposeA;
  }
}

TEST_F(FenetreKolvo, ChoixMD_QuatreColonnesDeHuitSansDebord) {
  // right panels whose inside width leaves 0 to 3 pixels over a multiple of four
  for (const int droite : {544, 545, 546, 547, 957}) {
    auto f = OuvrirNormale(249 + 3 + droite, 600);
    auto* lb = Controle<QListWidget>(*f, "lbChoixMD");
    // Item views postpone their layout; forcing it here makes the grid and the item rectangles
    // valid for reading.
    lb->doItemsLayout();
    const int colonne = lb->gridSize().width();
    // The division rounds down so that four columns always fit. With a frame 1 pixel wide, a right
    // panel of 544 has 526 inside: columns of 131 and 2 pixels to spare.
    EXPECT_EQ(colonne, (droite - 16 - 2 * lb->frameWidth()) / 4) << droite;
    EXPECT_EQ(lb->visualItemRect(lb->item(8)).topLeft(), QPoint(colonne, 0)) << droite;
    const QRect dernier = lb->visualItemRect(lb->item(26));
    // Columns are filled from top to bottom, eight rows each: 26 = 3 * 8 + 2 puts the last item in
    // the fourth column, third row, and rows are 14 pixels high.
    EXPECT_EQ(dernier.topLeft(), QPoint(3 * colonne, 2 * 14)) << droite;
    EXPECT_LT(dernier.right(), lb->viewport()->width()) << droite;
  }
}

// A stored width is applied once a maximised window has its final size: measured at the
// 800-pixel restore size, the rules would narrow it at every start, and the least size
// would outgrow the screen.
TEST_F(FenetreKolvo, Maximisee_LargeurGaucheSelonLaTailleFinale) {
  for (const int memorisee : {300, 1200, 1500}) {
    // No state is given, so the window opens maximised. Measured at 800 pixels, even 300 would
    // leave 497 for the right panel and be cut to about 260.
    Reglages("pnGauche.Width=" + std::to_string(memorisee) + "\r\n");
    auto f = Ouvrir();
    ASSERT_TRUE(AttendreTailleMaximisee(*f)) << memorisee;
    const int droite = f->width() - memorisee - 3;
    // Taking a window 1920 wide both inside and out: 1200 leaves 717 on the right and is kept,
    // while 1500 leaves 417, below 544, and becomes 1920 - 540 = 1380.
    const int attendue = droite < 544 ? f->frameGeometry().width() - 540 : memorisee;
    EXPECT_EQ(Controle<QWidget>(*f, "pnGauche")->width(), attendue) << memorisee;
    EXPECT_EQ(Controle<QWidget>(*f, "tvDossiers")->width(), attendue - 16) << memorisee;
    EXPECT_EQ(Controle<QWidget>(*f, "pcResultat")->width(), f->width() - attendue - 3 - 16) << memorisee;
    EXPECT_EQ(f->minimumWidth(), attendue + 532) << memorisee;
    EXPECT_LE(f->minimumWidth(), f->width()) << memorisee;
  }
}

// The least size follows the width that the rules keep, never the stored one: a window
// stored 1000 wide keeps its size and the left panel gives way.
TEST_F(FenetreKolvo, Normale_LargeurMemoriseeTropGrande_FenetreGardeSaTaille) {
  auto f = OuvrirNormale(1000, 700, "pnGauche.Width=2000\r\n");
  QCoreApplication::processEvents();
  EXPECT_EQ(f->size(), QSize(1000, 700));
  const int gauche = Controle<QWidget>(*f, "pnGauche")->width();
  // A client width of 1000 with a frame of 8 gives 1008 - 540 = 468. The least width is then 468 +
  // 532 = 1000, just the size the window already has.
  EXPECT_EQ(gauche, f->frameGeometry().width() - 540);
  EXPECT_EQ(f->minimumWidth(), gauche + 532);
  f.reset();
  EXPECT_EQ(ValeurIni("nWidth_Main"), "1000");
  EXPECT_EQ(ValeurIni("pnGauche.Width"), std::to_string(gauche));
}

// Opening and closing with no action leaves the settings file as it was, maximised or not,
// byte for byte even with a NUL in it; a maximised window writes the bounds it returns to,
// never Qt's forgotten -1.
TEST_F(FenetreKolvo, OuvrirPuisFermer_FichierInchange) {
  // Builds a complete file with the keys in the order the program writes them for a new one, so an
  // unchanged result means that the values and the layout both survived.
  const auto fichier = [&](const std::string& etat, const std::string& bornes, int gauche) {
    return "[GENERAL]\r\nkcVersion=v 1.00\r\ncDossier=" + programme +
           "\r\ncSeparateur=;\r\n"
           "nMasqueChoixMD=5\r\npnGauche.Width=" +
           std::to_string(gauche) + "\r\nnEtatFen_Main=" + etat + "\r\n" + bornes;
  };
  // 100,000 bytes of lines the program does not know, a NUL among them
  constexpr char kNul[] = "; \0 octet nul\r\n";
  std::string avecNul = fichier("0", "nLeft_Main=100\r\nnTop_Main=50\r\nnWidth_Main=1000\r\nnHeight_Main=700\r\n", 320);
  // The length is passed explicitly because a plain C string would end at the NUL; the 1 taken off
  // is the terminator the compiler adds.
  avecNul.append(kNul, sizeof kNul - 1);
  // Each line added is at most 14 bytes, so the loop ends with fewer than 99,914. That leaves the
  // subtraction below well above zero, and the 3 in it stands for the semicolon and the CRLF,
  // which brings the total to exactly 100,000.
  for (int i = 0; avecNul.size() < 99'900; ++i) avecNul += "; ligne " + std::to_string(i) + "\r\n";
  avecNul += ";" + std::string(100'000 - avecNul.size() - 3, '-') + "\r\n";
  // The second case is the demanding one: a left panel of 1200 is wider than the 800-pixel restore
  // size, so it survives if it is judged against the maximised size.
  const std::string cas[] = {
      fichier("2", "nLeft_Main=0\r\nnTop_Main=0\r\nnWidth_Main=800\r\nnHeight_Main=600\r\n", 300),
      fichier("2", "nLeft_Main=0\r\nnTop_Main=0\r\nnWidth_Main=800\r\nnHeight_Main=600\r\n", 1200),
      fichier("0", "nLeft_Main=100\r\nnTop_Main=50\r\nnWidth_Main=1000\r\nnHeight_Main=700\r\n", 320),
      avecNul,
  };
  for (const std::string& contenu : cas) {
    dossier.Ecrire("programme/Kolvo.ini", contenu);
    // Three sessions in a row on the same file, each compared with the original text, so a value
    // that drifts a little at every start is caught.
    for (int demarrage = 0; demarrage < 3; ++demarrage) {
      auto f = Ouvrir();
      if (f->windowState() & Qt::WindowMaximized) {
        ASSERT_TRUE(AttendreTailleMaximisee(*f));
      }
      // Gives postponed layout work a chance to run before closing, because the panel width is
      // among the values saved.
      QCoreApplication::processEvents();
      f.reset();
      std::ifstream lu(ini, std::ios::binary);
      const std::string relu{std::istreambuf_iterator<char>(lu), std::istreambuf_iterator<char>()};
      EXPECT_EQ(relu.size(), contenu.size()) << "démarrage " << demarrage;
      // A plain true or false check keeps a failure from printing 100,000 bytes; the size
      // comparison before it gives the first hint.
      EXPECT_TRUE(relu == contenu) << "démarrage " << demarrage;
    }
  }
}

// The one-character limit is for typing: a longer separator from the settings is shown and
// written back whole.
TEST_F(FenetreKolvo, SeparateurMemoriseLong_GardeEntier) {
  Reglages("cSeparateur=ab\r\n");
  auto f = Ouvrir();
  auto* cb = Controle<QComboBox>(*f, "cbSeparateur");
  EXPECT_EQ(cb->currentText(), "ab");
  f.reset();
  EXPECT_EQ(ValeurIni("cSeparateur"), "ab");

  f = Ouvrir();
  cb = Controle<QComboBox>(*f, "cbSeparateur");
  // Moves the cursor to the end without selecting, so the typed c would have to be added to two
  // characters already over the limit, and it is refused.
  cb->lineEdit()->end(false);
  QTest::keyClicks(cb->lineEdit(), "c");  // no room for more when typing
  EXPECT_EQ(cb->currentText(), "ab");
  // With the text selected, typing replaces it and the usual limit applies again: x goes in, z
  // does not. From then on the long separator is gone from the file too.
  cb->lineEdit()->selectAll();
  QTest::keyClicks(cb->lineEdit(), "xz");
  EXPECT_EQ(cb->currentText(), "x");
  f.reset();
  EXPECT_EQ(ValeurIni("cSeparateur"), "x");
}
