// The window's two check lists driven as a user drives them: the image list of a folder
// tree built for the test, and the choice of metadata items.

#include <gtest/gtest.h>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BulleAffichee.h"
#include "DossierTemporaire.h"
#include "FolderTreeView/FolderTreeView.h"
#include "PiloteFenetre.h"
#include "mainwindow/ChoixMD.h"
#include "mainwindow/CouleursEcran.h"
#include "mainwindow/MainKolvo_fm.h"

namespace {

std::vector<QString> Textes(const QListWidget* lb) {
  std::vector<QString> t;
  for (int i = 0; i < lb->count(); ++i) t.push_back(lb->item(i)->text());
  return t;
}

int NbCoches(const QListWidget* lb) {
  int n = 0;
  for (int i = 0; i < lb->count(); ++i) n += lb->item(i)->checkState() == Qt::Checked ? 1 : 0;
  return n;
}

// A click of the mouse on the check box of item i, where the list's delegate looks for it.
void CliquerCase(QListWidget* lb, int i) {
  QStyleOptionViewItem opt;
  opt.initFrom(lb);
  opt.widget = lb;
  opt.rect = lb->visualItemRect(lb->item(i));
  opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  opt.text = lb->item(i)->text();
  const QRect boite = lb->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, lb);
  QTest::mouseClick(lb->viewport(), Qt::LeftButton, {}, boite.center());
}

// The space bar on item i, the list having the focus.
void EspaceSur(QListWidget* lb, int i) {
  lb->setCurrentRow(i);
  QTest::keyClick(lb, Qt::Key_Space);
}

// A program folder and a tree of photos in a temporary folder.
class ListesKolvo : public ::testing::Test {
protected:
  DossierTemporaire dossier;
  const std::string programme = dossier.CreerDossier("programme");
  const std::string ini = programme + "Kolvo.ini";

  // The example folder: three images of three spellings, two files of other kinds, a
  // hidden image and a sub-folder with a raw file.
  std::string Exemple(const std::string& nom = "photos") {
    for (const char* f : {"b.jpg", "A.JPG", "a.jpeg", "notes.txt", "scan.tiff", ".hidden.jpg", "2004/x.CR2"}) {
      dossier.Ecrire(nom + "/" + f, "x");
    }
    return dossier.Dossier() + nom + "/";
  }

  std::unique_ptr<TfmMainKolvo> Ouvrir(const std::string& cDossier, const std::string& autres = "") {
    dossier.Ecrire("programme/Kolvo.ini", "[GENERAL]\r\ncDossier=" + cDossier + "\r\n" + autres);
    auto f = std::make_unique<TfmMainKolvo>(Q(programme), Q(ini));
    f->show();
    return f;
  }

  static void Activer(QWidget* f) {
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  }
};

TEST_F(ListesKolvo, Exemple_OrdreCochesEtLegende_RecursionParExplorer) {
  const std::string photos = Exemple();
  auto f = Ouvrir(photos);
  auto* lb = Controle<QListWidget>(*f, "lbImages");
  const std::vector<QString> troisImages = {"A.JPG", "a.jpeg", "b.jpg"};
  EXPECT_EQ(Textes(lb), troisImages);
  EXPECT_EQ(NbCoches(lb), 3);
  EXPECT_EQ(f->NbImagesCochees(), 3);
  EXPECT_EQ(f->ImagesCochees(), std::vector<bool>(3, true));
  EXPECT_EQ(Controle<QLabel>(*f, "stImages")->text(), "3 &Image(s)");
  EXPECT_EQ(Controle<QLabel>(*f, "stImages")->buddy(), lb);
  for (const char* nom : {"btImgsToutes", "btImgsAucune", "btAfficherMetaDonnees"}) {
    EXPECT_TRUE(Controle<QToolButton>(*f, nom)->isEnabled()) << nom;
  }

  // pressing the recursive button lists nothing; the explore button reads the sub-folders
  auto* recursif = Controle<QToolButton>(*f, "btLectRecurs");
  QTest::mouseClick(recursif, Qt::LeftButton);
  ASSERT_TRUE(recursif->isChecked());
  EXPECT_EQ(Textes(lb), troisImages);
  QTest::mouseClick(Controle<QToolButton>(*f, "btExplorer"), Qt::LeftButton);
  AttendreListage(*f);
  EXPECT_EQ(Textes(lb), (std::vector<QString>{"A.JPG", "a.jpeg", "b.jpg", "x.CR2"}));
  EXPECT_EQ(Controle<QLabel>(*f, "stImages")->text(), "4 &Image(s)");
  EXPECT_EQ(f->NbImagesCochees(), 4);

  // releasing it lists the folder alone again
  QTest::mouseClick(recursif, Qt::LeftButton);
  ASSERT_FALSE(recursif->isChecked());
  EXPECT_EQ(Textes(lb), troisImages);
}

TEST_F(ListesKolvo, Recursif_DossierDAbordPuisSousDossiers_MemesNomsEtDossiersCaches) {
  dossier.Ecrire("arbre/Z.JPG", "x");
  dossier.Ecrire("arbre/0/a.jpg", "x");
  dossier.Ecrire("arbre/1/a.jpg", "x");
  dossier.Ecrire("arbre/.cache/c.jpg", "x");
  const std::string autre = Exemple("autre");
  auto f = Ouvrir(autre);
  auto* lb = Controle<QListWidget>(*f, "lbImages");
  QTest::mouseClick(Controle<QToolButton>(*f, "btLectRecurs"), Qt::LeftButton);

  // with recursion on, choosing another folder changes nothing until explored
  auto* tv = Controle<TFolderTreeView>(*f, "tvDossiers");
  tv->SelectPath(dossier.Dossier() + "arbre/");
  EXPECT_EQ(Textes(lb), (std::vector<QString>{"A.JPG", "a.jpeg", "b.jpg"}));
  QTest::mouseClick(Controle<QToolButton>(*f, "btExplorer"), Qt::LeftButton);
  AttendreListage(*f);
  EXPECT_EQ(Textes(lb), (std::vector<QString>{"Z.JPG", "a.jpg", "a.jpg"}));
  EXPECT_EQ(f->NbImagesCochees(), 3);
}

// A new listing reuses the rows already there: every row shows its new name, ticked, with
// nothing selected, the list at its top, and a longer name laid out whole.
TEST_F(ListesKolvo, NouvelleListe_LignesReprisesCommeNeuves) {
  const std::string longNom = "IMG_20240101_123456_panorama_tres_long_de_la_vallee.jpg";
  for (int i = 0; i < 40; ++i) dossier.Ecrire("court/c" + std::to_string(100 + i) + ".jpg", "x");
  dossier.Ecrire("long/" + longNom, "x");
  dossier.Ecrire("long/b.jpg", "x");
  const std::string plusLong = "zz_" + longNom + "_et_son_double.jpg";
  dossier.Ecrire("paire/a.jpg", "x");
  dossier.Ecrire("paire/" + plusLong, "x");
  auto f = Ouvrir(dossier.Dossier() + "court/");
  auto* lb = Controle<QListWidget>(*f, "lbImages");
  auto* tv = Controle<TFolderTreeView>(*f, "tvDossiers");
  ASSERT_EQ(lb->count(), 40);
  // a user's untick, selection and scrolling, which the next list must not keep
  CliquerCase(lb, 0);
  ASSERT_EQ(lb->item(0)->checkState(), Qt::Unchecked);
  lb->setCurrentRow(39);
  lb->scrollToBottom();

  tv->SelectPath(dossier.Dossier() + "long/");
  EXPECT_EQ(Textes(lb), (std::vector<QString>{Q(longNom), "b.jpg"}));
  EXPECT_EQ(NbCoches(lb), 2);
  EXPECT_EQ(f->NbImagesCochees(), 2);
  EXPECT_EQ(lb->currentRow(), -1);
  EXPECT_TRUE(lb->selectedItems().isEmpty());
  QApplication::processEvents();
  EXPECT_GE(lb->visualItemRect(lb->item(0)).width(), lb->fontMetrics().horizontalAdvance(Q(longNom)));
  EXPECT_EQ(lb->visualItemRect(lb->item(0)).top(), 0);

  // as many rows as before: only the texts change, and the widths follow them
  tv->SelectPath(dossier.Dossier() + "paire/");
  EXPECT_EQ(Textes(lb), (std::vector<QString>{"a.jpg", Q(plusLong)}));
  QApplication::processEvents();
  EXPECT_GE(lb->visualItemRect(lb->item(1)).width(), lb->fontMetrics().horizontalAdvance(Q(plusLong)));

  tv->SelectPath(dossier.Dossier() + "court/");
  ASSERT_EQ(lb->count(), 40);
  EXPECT_EQ(lb->item(0)->text(), "c100.jpg");
  EXPECT_EQ(lb->item(39)->text(), "c139.jpg");
  EXPECT_EQ(NbCoches(lb), 40);
  for (int i = 0; i < lb->count(); ++i) {
    EXPECT_EQ(lb->item(i)->flags(), Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable) << i;
  }
}

TEST_F(ListesKolvo, Coches_ParClicEtEspace_CompteursEtBoutonAfficher) {
  auto f = Ouvrir(Exemple());
  Activer(f.get());
  auto* lb = Controle<QListWidget>(*f, "lbImages");
  auto* afficher = Controle<QToolButton>(*f, "btAfficherMetaDonnees");
  lb->setFocus();

  CliquerCase(lb, 0);
  EXPECT_EQ(f->NbImagesCochees(), 2);
  EXPECT_EQ(f->ImagesCochees(), (std::vector<bool>{false, true, true}));
  EXPECT_TRUE(afficher->isEnabled());
  EspaceSur(lb, 1);
  EXPECT_EQ(f->NbImagesCochees(), 1);
  CliquerCase(lb, 2);
  EXPECT_EQ(f->NbImagesCochees(), 0);
  EXPECT_EQ(NbCoches(lb), 0);
  EXPECT_FALSE(afficher->isEnabled());

  // a click on the name, not on the box, ticks nothing
  QTest::mouseClick(lb->viewport(), Qt::LeftButton, {}, lb->visualItemRect(lb->item(1)).center() + QPoint(30, 0));
  EXPECT_EQ(f->NbImagesCochees(), 0);

  QTest::mouseClick(Controle<QToolButton>(*f, "btImgsToutes"), Qt::LeftButton);
  EXPECT_EQ(f->NbImagesCochees(), 3);
  EXPECT_EQ(NbCoches(lb), 3);
  EXPECT_TRUE(afficher->isEnabled());
  QTest::mouseClick(Controle<QToolButton>(*f, "btImgsAucune"), Qt::LeftButton);
  EXPECT_EQ(f->NbImagesCochees(), 0);
  EXPECT_EQ(NbCoches(lb), 0);
  EXPECT_FALSE(afficher->isEnabled());
  EspaceSur(lb, 2);
  EXPECT_EQ(f->NbImagesCochees(), 1);
  EXPECT_EQ(f->ImagesCochees(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(afficher->isEnabled());
  // the buttons still act on the list that is there
  EXPECT_TRUE(Controle<QToolButton>(*f, "btImgsToutes")->isEnabled());
}

TEST_F(ListesKolvo, AltL_UneBasculeEtListeSeulementAuRelachement) {
  const std::string photos = Exemple();
  auto f = Ouvrir(photos);
  Activer(f.get());
  auto* lb = Controle<QListWidget>(*f, "lbImages");
  auto* recursif = Controle<QToolButton>(*f, "btLectRecurs");
  int clics = 0;
  QObject::connect(recursif, &QToolButton::clicked, [&clics] { ++clics; });
  dossier.Ecrire("photos/c.jpg", "x");  // seen only by a new listing

  QTest::keyClick(f.get(), Qt::Key_L, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return clics == 1; }, 2000));
  QTest::qWait(300);
  EXPECT_EQ(clics, 1);
  EXPECT_TRUE(recursif->isChecked());
  EXPECT_EQ(lb->count(), 3);  // pressed: nothing listed

  QTest::keyClick(f.get(), Qt::Key_L, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return clics == 2; }, 2000));
  QTest::qWait(300);
  EXPECT_EQ(clics, 2);
  EXPECT_FALSE(recursif->isChecked());
  EXPECT_EQ(Textes(lb), (std::vector<QString>{"A.JPG", "a.jpeg", "b.jpg", "c.jpg"}));  // released: listed
}

// A folder that cannot be read: an empty list, every button that needs an image disabled,
// and no message. Run as a user whom the permissions stop; root passes through them.
TEST_F(ListesKolvo, DossierIllisible_ListeVideSansMessage) {
  if (::geteuid() == 0) {
    const passwd* personne = ::getpwnam("nobody");
    if (personne == nullptr) GTEST_SKIP() << "root sans compte nobody : les droits ne l'arrêteraient pas";
    const std::string filtre = std::string("--gtest_filter=") +
                               ::testing::UnitTest::GetInstance()->current_test_suite()->name() + "." +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const pid_t enfant = ::fork();
    ASSERT_NE(enfant, -1);
    if (enfant == 0) {
      // the same test again, in a new program run by nobody
      if (::setgid(personne->pw_gid) != 0 || ::setuid(personne->pw_uid) != 0) ::_exit(3);
      ::setenv("HOME", "/tmp", 1);
      // the parent's screen file lies in a folder only root may read: the child makes its own
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      char moi[] = "/proc/self/exe";
      std::string f = filtre;
      char* arguments[] = {moi, f.data(), nullptr};
      ::execv(moi, arguments);
      ::_exit(4);
    }
    int etat = 0;
    ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
    ASSERT_TRUE(WIFEXITED(etat));
    EXPECT_EQ(WEXITSTATUS(etat), 0) << "le test, rejoué par nobody, a échoué";
    return;
  }
  const std::string photos = Exemple();
  auto f = Ouvrir(photos);
  auto* lb = Controle<QListWidget>(*f, "lbImages");
  ASSERT_EQ(lb->count(), 3);
  ASSERT_EQ(::chmod(photos.c_str(), 0), 0);
  QTest::mouseClick(Controle<QToolButton>(*f, "btExplorer"), Qt::LeftButton);
  ::chmod(photos.c_str(), 0755);
  EXPECT_EQ(lb->count(), 0);
  EXPECT_EQ(f->NbImagesCochees(), 0);
  EXPECT_EQ(Controle<QLabel>(*f, "stImages")->text(), "0 &Image(s)");
  for (const char* nom : {"btImgsToutes", "btImgsAucune", "btAfficherMetaDonnees"}) {
    EXPECT_FALSE(Controle<QToolButton>(*f, nom)->isEnabled()) << nom;
  }
  for (QWidget* w : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(w != f.get() && w->isVisible() && w->isWindow() && w->inherits("QDialog"))
        << w->objectName().toStdString();
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the wait cursor is gone
}

TEST_F(ListesKolvo, MasqueChoixMD_BoutonAfficherSelonLesCoches) {
  struct Cas {
    const char* masque;
    int coches;
    bool afficher;
  };
  for (const Cas c : {Cas{"134217727", 27, true}, Cas{"0", 0, false}, Cas{"-1", 27, true}}) {
    auto f = Ouvrir(Exemple(), std::string("nMasqueChoixMD=") + c.masque + "\r\n");
    EXPECT_EQ(f->NbChoixMDCoches(), c.coches) << c.masque;
    EXPECT_EQ(static_cast<int>(f->ChoixCoches().count()), c.coches) << c.masque;
    EXPECT_EQ(f->NbImagesCochees(), 3) << c.masque;
    EXPECT_EQ(Controle<QToolButton>(*f, "btAfficherMetaDonnees")->isEnabled(), c.afficher) << c.masque;
  }
}

TEST_F(ListesKolvo, BoutonsDeGroupe_EtCochesUneAUne) {
  auto f = Ouvrir(Exemple(), "nMasqueChoixMD=0\r\n");
  Activer(f.get());
  auto* lb = Controle<QListWidget>(*f, "lbChoixMD");
  auto* afficher = Controle<QToolButton>(*f, "btAfficherMetaDonnees");
  ASSERT_FALSE(afficher->isEnabled());

  QTest::mouseClick(Controle<QToolButton>(*f, "btMDIPTCToutes"), Qt::LeftButton);
  EXPECT_EQ(f->NbChoixMDCoches(), 14);
  EXPECT_TRUE(f->ChoixCoches()[13] && f->ChoixCoches()[26] && !f->ChoixCoches()[12]);
  EXPECT_TRUE(afficher->isEnabled());
  QTest::mouseClick(Controle<QToolButton>(*f, "btMDEXIFAucune"), Qt::LeftButton);
  EXPECT_EQ(f->NbChoixMDCoches(), 14);
  QTest::mouseClick(Controle<QToolButton>(*f, "btMDEXIFToutes"), Qt::LeftButton);
  EXPECT_EQ(f->NbChoixMDCoches(), 27);
  QTest::mouseClick(Controle<QToolButton>(*f, "btMDIPTCAucune"), Qt::LeftButton);
  EXPECT_EQ(f->NbChoixMDCoches(), 13);
  EXPECT_EQ(NbCoches(lb), 13);

  // single ticks by the mouse and the space bar keep the count at once
  lb->setFocus();
  CliquerCase(lb, 20);
  EXPECT_EQ(f->NbChoixMDCoches(), 14);
  EXPECT_TRUE(f->ChoixCoches()[20]);
  EspaceSur(lb, 0);
  EXPECT_EQ(f->NbChoixMDCoches(), 13);
  EXPECT_FALSE(f->ChoixCoches()[0]);
  QTest::mouseClick(Controle<QToolButton>(*f, "btMDEXIFAucune"), Qt::LeftButton);
  EXPECT_EQ(f->NbChoixMDCoches(), 1);
  EspaceSur(lb, 20);
  EXPECT_EQ(f->NbChoixMDCoches(), 0);
  EXPECT_FALSE(afficher->isEnabled());
  f.reset();
}

// Whether the rectangle of image holds a pixel of exactly the colour: a background.
bool ContientFond(const QImage& image, const QRect& r, const QColor& couleur) {
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      if (image.pixelColor(x, y).rgb() == couleur.rgb()) return true;
    }
  }
  return false;
}

// Whether the rectangle of image holds a pixel of the colour, give or take what the
// smoothing of the glyphs' edges mixes into it.
bool ContientCouleur(const QImage& image, const QRect& r, const QColor& couleur) {
  constexpr int kTolerance = 40;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - couleur.red()) <= kTolerance && std::abs(c.green() - couleur.green()) <= kTolerance &&
          std::abs(c.blue() - couleur.blue()) <= kTolerance) {
        return true;
      }
    }
  }
  return false;
}

TEST_F(ListesKolvo, ChoixMD_DessineAuxCouleursDesGroupes) {
  auto f = Ouvrir(programme);
  Activer(f.get());
  auto* lb = Controle<QListWidget>(*f, "lbChoixMD");
  const QPalette pal = lb->palette();
  lb->setCurrentRow(1);
  const QRect exif = lb->visualItemRect(lb->item(1));
  const QRect iptc = lb->visualItemRect(lb->item(14));
  // right of the check box, whose black mark would not mistake one colour for another
  const auto libelle = [](const QRect& r) { return r.adjusted(20, 1, -1, -1); };

  // without the focus: the current item on the button colour, the others on the background
  Controle<QWidget>(*f, "cbSeparateur")->setFocus();
  ASSERT_FALSE(lb->hasFocus());
  QImage image = lb->viewport()->grab().toImage();
  if (qEnvironmentVariableIsSet("KOLVO_TEST_IMAGE")) image.save(qEnvironmentVariable("KOLVO_TEST_IMAGE"));
  EXPECT_TRUE(ContientCouleur(image, libelle(exif), kCouleurEXIF));
  EXPECT_TRUE(ContientFond(image, libelle(exif), pal.color(QPalette::Button)));
  EXPECT_FALSE(ContientFond(image, libelle(exif), pal.color(QPalette::Base)));
  EXPECT_TRUE(ContientCouleur(image, libelle(iptc), kCouleurIPTC));
  EXPECT_TRUE(ContientFond(image, libelle(iptc), pal.color(QPalette::Base)));
  EXPECT_FALSE(ContientFond(image, libelle(iptc), pal.color(QPalette::Button)));
  EXPECT_FALSE(ContientCouleur(image, libelle(iptc), kCouleurIPTCActive));

  // with the focus: the current item bright on the highlight colour, as bright as reads there
  lb->setFocus();
  ASSERT_TRUE(lb->hasFocus());
  image = lb->viewport()->grab().toImage();
  const QColor surlignage = pal.color(QPalette::Active, QPalette::Highlight);
  EXPECT_TRUE(ContientCouleur(image, libelle(exif), CouleurContrastee(kCouleurEXIFActive, surlignage)));
  EXPECT_TRUE(ContientFond(image, libelle(exif), pal.color(QPalette::Active, QPalette::Highlight)));
  EXPECT_FALSE(ContientCouleur(image, libelle(exif), kCouleurEXIF));
  EXPECT_TRUE(ContientCouleur(image, libelle(iptc), kCouleurIPTC));

  // and an IPTC item current with the focus, aqua
  lb->setCurrentRow(14);
  image = lb->viewport()->grab().toImage();
  EXPECT_TRUE(ContientCouleur(image, libelle(iptc), CouleurContrastee(kCouleurIPTCActive, surlignage)));
  EXPECT_TRUE(ContientCouleur(image, libelle(exif), kCouleurEXIF));
}

TEST_F(ListesKolvo, ChoixMD_LibellesEntiersA800x600) {
  dossier.Ecrire("programme/Kolvo.ini", "[GENERAL]\r\nnEtatFen_Main=0\r\nnWidth_Main=800\r\nnHeight_Main=600\r\n");
  auto f = std::make_unique<TfmMainKolvo>(Q(programme), Q(ini));
  f->show();
  auto* lb = Controle<QListWidget>(*f, "lbChoixMD");
  for (int i = 0; i < lb->count(); ++i) {
    EXPECT_FALSE(lb->item(i)->data(Qt::ToolTipRole).isValid()) << lb->item(i)->text().toStdString();
  }
  EXPECT_TRUE(TDelegueChoixMD::MajBulles(lb));
}

TEST(ChoixMD, LibelleTropLong_BulleDuLibelleEntier) {
  QListWidget lb;
  lb.setItemDelegate(new TDelegueChoixMD(&lb));
  RemplirListeChoixMD(&lb, {});
  QFont grande = lb.font();
  grande.setPixelSize(20);
  lb.setFont(grande);
  lb.setGridSize(QSize(120, 24));
  EXPECT_FALSE(TDelegueChoixMD::MajBulles(&lb));
  EXPECT_EQ(lb.item(kBalanceBlancs)->data(Qt::ToolTipRole).toString(), "Balance des Blancs");
  EXPECT_FALSE(lb.item(6)->data(Qt::ToolTipRole).isValid());  // "ISO" fits
  lb.setGridSize(QSize(400, 24));
  EXPECT_TRUE(TDelegueChoixMD::MajBulles(&lb));
  EXPECT_FALSE(lb.item(kBalanceBlancs)->data(Qt::ToolTipRole).isValid());
}

}  // namespace

namespace {

// At the window's smallest size, every label that the list draws cut shows its whole text as
// the program's hint when the mouse rests on it, a label drawn whole shows none, whatever
// font the desktop gives: the hints follow what is drawn.
TEST_F(ListesKolvo, ChoixMD_LibelleCoupeALaTailleMinimale_BulleDuLibelleEntier) {
  dossier.Ecrire("programme/Kolvo.ini", "[GENERAL]\r\nnEtatFen_Main=0\r\nnWidth_Main=800\r\nnHeight_Main=600\r\n");
  auto f = std::make_unique<TfmMainKolvo>(Q(programme), Q(ini));
  f->show();
  Activer(f.get());
  f->resize(f->minimumSize());
  QApplication::processEvents();
  auto* lb = Controle<QListWidget>(*f, "lbChoixMD");
  // a wider font than this machine's, as another desktop gives, cuts the longest labels
  QFont large = lb->font();
  large.setPixelSize(20);
  lb->setFont(large);
  lb->viewport()->grab();
  int coupes = 0;
  for (int i = 0; i < lb->count(); ++i) {
    const QString libelle = lb->item(i)->text();
    SCOPED_TRACE(libelle.toStdString());
    // what the delegate draws in the item's place
    QStyleOptionViewItem option;
    option.initFrom(lb);
    option.rect = lb->visualItemRect(lb->item(i));
    bool tient = false;
    TDelegueChoixMD::PoliceLibelle(lb->font(), libelle, TDelegueChoixMD::RectLibelle(option).width(), &tient);
    coupes += tient ? 0 : 1;
    const QPoint centre = option.rect.center();
    QHelpEvent survol(QEvent::ToolTip, centre, lb->viewport()->mapToGlobal(centre));
    QApplication::sendEvent(lb->viewport(), &survol);
    EXPECT_EQ(TexteBulleAffichee(), tient ? QString() : libelle);
  }
  // the labels named in the window's design do not fit there
  EXPECT_GE(coupes, 2);
}

}  // namespace
