// The recent formats in the window: the check item of the image list's context menu, the
// listing it gives, and its state kept in the settings file.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Conteneurs.h"
#include "DossierTemporaire.h"
#include "PiloteFenetre.h"
#include "Tiff.h"
#include "mainwindow/MainKolvo_fm.h"
#include "mainwindow/VueRapport.h"

namespace {

// Keeps the rows in list order, so comparing the result checks the sorting as well as the names.
std::vector<QString> Textes(const QListWidget* lb) {
  std::vector<QString> t;
  for (int i = 0; i < lb->count(); ++i) t.push_back(lb->item(i)->text());
  return t;
}

// The members are initialised in the order they are declared: programme needs dossier, and ini
// needs programme, whose path must already end with a separator.
class FormatsRecents : public ::testing::Test {
protected:
  DossierTemporaire dossier;
  const std::string programme = dossier.CreerDossier("programme");
  const std::string ini = programme + "Kolvo.ini";
  std::string photos;

  void SetUp() override {
    // The content is a mere "x", so whatever gets listed is chosen by name; g.txt belongs to
    // neither expected list.
    for (const char* f : {"a.jpg", "b.HEIC", "c.dng", "d.cr3", "e.webp", "f.jxl", "g.txt"})
      dossier.Ecrire(std::string("photos/") + f, "x");
    photos = dossier.Dossier() + "photos/";
    // Written after the loop, which would otherwise put "x" back in its place: this one file needs
    // real metadata for the report to show.
    dossier.Ecrire("photos/b.HEIC",
                   Heif(ItemExifHeif(Tiff(tiff::kIntel).Ascii(tiff::kTagModel, "Modele R").Construire())));
  }

  // Rewrites the whole settings file, dropping what an earlier window saved. The lines in autres
  // land in the [GENERAL] section and each needs its own line ending.
  std::unique_ptr<TfmMainKolvo> Ouvrir(const std::string& autres = "") {
    dossier.Ecrire("programme/Kolvo.ini", "[GENERAL]\r\ncDossier=" + photos + "\r\n" + autres);
    return Rouvrir();
  }
  // Leaves the settings file as the last window left it, which is how a test simulates the next
  // run.
  std::unique_ptr<TfmMainKolvo> Rouvrir() {
    auto f = std::make_unique<TfmMainKolvo>(Q(programme), Q(ini));
    f->show();
    return f;
  }

  std::string ValeurIni(const std::string& cle) const {
    std::ifstream f(ini, std::ios::binary);
    const std::string octets{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    // The leading line break keeps a longer key ending in the same name from matching. A missing
    // key gives "<absente>", distinct from an empty value.
    const std::string debut = "\r\n" + cle + "=";
    const std::size_t p = octets.find(debut);
    if (p == std::string::npos) return "<absente>";
    const std::size_t valeur = p + debut.size();
    // On a last line without an ending, find returns npos and substr simply stops at the end of
    // the file.
    return octets.substr(valeur, octets.find("\r\n", valeur) - valeur);
  }

  // The menu key on the image list, then the item picked from the menu with the keyboard.
  static void BasculerParLeMenu(TfmMainKolvo& f) {
    auto* lb = f.findChild<QListWidget*>(QStringLiteral("lbImages"));
    auto* menu = f.findChild<QMenu*>(QStringLiteral("pmImages"));
    ASSERT_NE(lb, nullptr);
    ASSERT_NE(menu, nullptr);
    QContextMenuEvent touche(QContextMenuEvent::Keyboard, QPoint(5, 5), lb->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(lb->viewport(), &touche);
    // The keys are sent only once the menu is on screen; Down then reaches its first item, so the
    // format choice must stay first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_FALSE(menu->isVisible());
  }
};

const std::vector<QString> kAnciens = {"a.jpg"};
const std::vector<QString> kAvecRecents = {"a.jpg", "b.HEIC", "c.dng", "d.cr3", "e.webp", "f.jxl"};

}  // namespace

TEST_F(FormatsRecents, MenuDeLaListe_ListeEncoreEtGardeLeChoix) {
  auto f = Ouvrir();
  auto* lb = f->findChild<QListWidget*>(QStringLiteral("lbImages"));
  auto* choix = f->findChild<QAction*>(QStringLiteral("miFormatsRecents"));
  ASSERT_NE(choix, nullptr);
  EXPECT_EQ(choix->text(), QString::fromUtf8("Formats récents (HEIC, CR3, DNG, ARW…)"));
  EXPECT_TRUE(choix->isCheckable());
  EXPECT_FALSE(choix->isChecked());
  EXPECT_EQ(Textes(lb), kAnciens);

  BasculerParLeMenu(*f);
  EXPECT_TRUE(choix->isChecked());
  EXPECT_EQ(Textes(lb), kAvecRecents);
  EXPECT_EQ(f->NbImagesCochees(), 6);

  // the report reads the new types too
  f->findChild<QToolButton*>(QStringLiteral("btAfficherMetaDonnees"))->click();
  // The report is built after the click has returned, so the rows are read only when the
  // construction is over, with a limit of 20 seconds.
  ASSERT_TRUE(QTest::qWaitFor([&f] { return !f->ConstructionEnCours(); }, 20000));
  const TVueRapport* brut = f->findChild<TVueRapport*>(QStringLiteral("mmResBrut"));
  ASSERT_NE(brut, nullptr);
  bool lu = false;
  // Name and model must stand side by side in one row, which ties the model to b.HEIC.
  for (int i = 0; i < brut->NbLignes(); ++i) lu = lu || brut->Texte(i).contains(QStringLiteral("|b.HEIC|Modele R|"));
  EXPECT_TRUE(lu);
  // The window is destroyed before the file is read, so the check does not depend on when the
  // setting is written.
  f.reset();
  EXPECT_EQ(ValeurIni("nFormatsRecents"), "1");

  // the next run starts with the choice ticked, and lists accordingly
  f = Rouvrir();
  // The old lb and choix pointed into the destroyed window, so both controls are looked up again.
  lb = f->findChild<QListWidget*>(QStringLiteral("lbImages"));
  EXPECT_TRUE(f->findChild<QAction*>(QStringLiteral("miFormatsRecents"))->isChecked());
  EXPECT_EQ(Textes(lb), kAvecRecents);
  BasculerParLeMenu(*f);
  EXPECT_EQ(Textes(lb), kAnciens);
  f.reset();
  // Unticking stores "0" and does not remove the key.
  EXPECT_EQ(ValeurIni("nFormatsRecents"), "0");
}

// Each window is opened and destroyed at once. Without a tick no key is added to the file, but a
// key already there is written back as a number: "oui" becomes "0".
TEST_F(FormatsRecents, JamaisCoche_CleAbsenteDuFichier) {
  Ouvrir().reset();
  EXPECT_EQ(ValeurIni("nFormatsRecents"), "<absente>");
  // a value that is not a number reads as the default
  Ouvrir("nFormatsRecents=oui\r\n").reset();
  EXPECT_EQ(ValeurIni("nFormatsRecents"), "0");
}
