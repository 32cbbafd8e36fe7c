// The folder tree on a temporary folder tree: a "disque" volume holding the desktop, a
// documents folder beside it and a removable volume.
#include "FolderTreeView/FolderTreeView.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>
#include <filesystem>

#include "BulleAffichee.h"
#include "DossierTemporaire.h"
#include "ImpressionQt.h"
#include "MarkupHint/TMarkupHint.h"

namespace {

// Decodes as UTF-8, so it suits captions and the fixture's own paths; a folder name in other bytes
// has to be compared as a std::string instead.
QString Q(const std::string& texte) { return QString::fromStdString(texte); }

// Takes the direct children only, without opening the node or making it read the disk. An unread
// node with sub-folders therefore gives one caption, the placeholder "*".
QStringList Legendes(const QTreeWidgetItem* node) {
  QStringList legendes;
  for (int i = 0; i < node->childCount(); ++i) legendes.append(node->child(i)->text(0));
  return legendes;
}

QTreeWidgetItem* Enfant(const QTreeWidgetItem* node, const QString& legende) {
  for (int i = 0; i < node->childCount(); ++i)
    if (node->child(i)->text(0) == legende) return node->child(i);
  return nullptr;
}

// Having been read is a separate fact from having children: an unread node can hold the
// placeholder, and a read one can be empty.
bool Lu(QTreeWidgetItem* node) { return TNoeudDossier::De(node)->Info.Lu; }

// The picture a node shows, as drawn, in its normal state or selected.
QImage Image(const QTreeWidgetItem* node, QIcon::Mode mode) {
  return node->icon(0).pixmap(QSize(16, 16), mode).toImage();
}
// One of the tree's pictures, as drawn.
QImage Image(const char* fichier) {
  return QIcon(QStringLiteral(":/FolderTreeView/images/%1.svg").arg(QLatin1String(fichier)))
      .pixmap(QSize(16, 16))
      .toImage();
}

// Remembers every caption the view paints.
class EspionPeinture : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  mutable QStringList Peintes;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    Peintes.append(index.data().toString());
    QStyledItemDelegate::paint(painter, option, index);
  }
};

// Each test starts from a fresh folder tree and a view whose roots come from a made-up source, so
// the result does not depend on the machine's real drives. SetUp builds no roots: a test first
// changes the source or the options if it needs to, then calls BuildRoots, then looks nodes up.
class ArbreDossiers : public ::testing::Test {
protected:
  // Declared before the view, so that it is destroyed after it and outlasts the tree that shows
  // its folders.
  DossierTemporaire tmp;
  TFolderTreeView arbre;
  // Paths that end with a slash, as the tree's own node paths do, so a test can append a sub-path
  // directly: disque + "Photos/".
  std::string disque, bureau, documents, cle;

  void SetUp() override {
    disque = tmp.CreerDossier("disque");
    bureau = tmp.CreerDossier("disque/Bureau");
    tmp.CreerDossier("disque/Bureau/Projets");
    documents = tmp.CreerDossier("Documents");
    cle = tmp.CreerDossier("cle");
    tmp.CreerDossier("disque/Photos/2004/Noel");
    tmp.CreerDossier("disque/Photos/2005");
    tmp.CreerDossier("disque/.cache/vignettes");
    // Fichiers gets a file and a dot-folder only, so it has entries on disk but nothing the tree
    // would show below it.
    tmp.Ecrire("disque/Fichiers/photo.jpg", "jpeg");
    tmp.CreerDossier("disque/Fichiers/.miniatures");

    // Runs when the tree asks for its roots, and reads the paths from the fixture at that moment.
    // Tests that need other roots wrap this function.
    arbre.SourceRacines = [this] {
      TRacinesSysteme racines;
      racines.DossiersShellConnus = true;
      racines.Bureau = Q(bureau);
      racines.Documents = Q(documents);
      TVolume fixe;
      // The mount point goes in without its final slash, and the captions show it that way, while
      // GetNodePath gives the root with the slash.
      fixe.PointMontage = Q(disque).chopped(1);
      fixe.Lisible = true;
      fixe.Etiquette = QStringLiteral("DISQUE");
      // Shown in hexadecimal as two halves without leading zeros: the high half 1A2B, the low half
      // 0C3D as C3D, hence "1A2B-C3D" in the caption.
      fixe.NumeroSerie = 0x1A2B0C3Du;
      TVolume amovible;
      amovible.PointMontage = Q(cle).chopped(1);
      amovible.Genre = TGenreVolume::Amovible;
      racines.Volumes = {fixe, amovible};
      return racines;
    };
    arbre._ShowShellNodes = true;
    arbre.resize(400, 600);
  }

  // Index 2 holds only while both shell roots come first. Without them the drive is item 0 and
  // this returns nullptr, since two roots are left.
  QTreeWidgetItem* Disque() const { return arbre.topLevelItem(2); }

  // The window has to be active before it can receive keys. A failed ASSERT_TRUE in a helper
  // leaves only the helper, and the calling test goes on.
  void Montrer() {
    arbre.show();
    arbre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&arbre));
    arbre.setFocus();
  }

  // A right click as the window system delivers it, so that it also asks for the popup.
  void ClicDroit(QTreeWidgetItem* node) {
    // visualItemRect is relative to the viewport but the click is sent to the window, so the point
    // is moved by the viewport's offset in the tree, which is itself the window here.
    const QPoint point = arbre.viewport()->mapTo(&arbre, arbre.visualItemRect(node).center());
    QTest::mouseClick(arbre.windowHandle(), Qt::RightButton, {}, point);
  }

  // Where a click opens or closes a node: its expand button, left of its picture.
  QPoint BoutonDeploiement(QTreeWidgetItem* node) const {
    // The row's rectangle starts after the indentation, so half an indentation to its left falls
    // in the middle of the button: with an indentation of 20 pixels, 10 pixels left of the row.
    const QRect ligne = arbre.visualItemRect(node);
    return {ligne.left() - arbre.indentation() / 2, ligne.center().y()};
  }
};

TEST_F(ArbreDossiers, Racines_ShellPuisVolumesAvecLeursImagesEtPlaceholders) {
  arbre.BuildRoots();

  ASSERT_EQ(arbre.topLevelItemCount(), 4);
  EXPECT_EQ(arbre.topLevelItem(0), arbre.DesktopNode);
  EXPECT_EQ(arbre.topLevelItem(1), arbre.PersonalNode);
  const QStringList legendes = {arbre.topLevelItem(0)->text(0), arbre.topLevelItem(1)->text(0),
                                arbre.topLevelItem(2)->text(0), arbre.topLevelItem(3)->text(0)};
  EXPECT_EQ(legendes, QStringList({"Bureau", "Mes Documents", "(" + Q(disque).chopped(1) + ") 1A2B-C3D - \"DISQUE\"",
                                   "(" + Q(cle).chopped(1) + ")"}));
  const std::vector<std::string> chemins = {
      arbre.GetNodePath(arbre.topLevelItem(0)), arbre.GetNodePath(arbre.topLevelItem(1)),
      arbre.GetNodePath(arbre.topLevelItem(2)), arbre.GetNodePath(arbre.topLevelItem(3))};
  EXPECT_EQ(chemins, (std::vector<std::string>{bureau, documents, disque, cle}));

  // In the order of the roots. A root keeps one picture whether selected or not, unlike an
  // ordinary folder, which changes from closed to open.
  const char* const images[] = {"bm_bureau", "bm_mes_documents", "bm_hard_disk", "bm_floppy"};
  for (int i = 0; i < 4; ++i) {
    const TNoeudDossier* racine = TNoeudDossier::De(arbre.topLevelItem(i));
    EXPECT_EQ(Image(racine, QIcon::Normal), Image(images[i])) << i;
    EXPECT_EQ(Image(racine, QIcon::Selected), Image(images[i])) << i;
    EXPECT_FALSE(racine->Info.Lu);
  }
  // the desktop has a sub-folder, the documents have none; drives always get one, unread
  EXPECT_EQ(Legendes(arbre.DesktopNode), QStringList({"*"}));
  EXPECT_EQ(arbre.PersonalNode->childCount(), 0);
  EXPECT_EQ(Legendes(Disque()), QStringList({"*"}));
  EXPECT_EQ(Legendes(arbre.topLevelItem(3)), QStringList({"*"}));
  EXPECT_TRUE(arbre.GetSelectedPath().empty());
}

TEST_F(ArbreDossiers, SansNoeudsShell_LesLecteursSeuls) {
  arbre._ShowShellNodes = false;
  arbre.BuildRoots();
  EXPECT_EQ(arbre.topLevelItemCount(), 2);
  EXPECT_EQ(arbre.DesktopNode, nullptr);
  EXPECT_EQ(arbre.GetNodePath(arbre.topLevelItem(0)), disque);

  // a folder of the desktop is then found under its drive
  arbre.SelectPath(bureau + "Projets/");
  EXPECT_EQ(arbre.currentItem()->parent()->parent(), arbre.topLevelItem(0));
}

TEST_F(ArbreDossiers, DossierPersonnelInconnu_PasDeRacinesShell) {
  // A copy is kept because the new function replaces arbre.SourceRacines: calling the member from
  // inside it would call itself without end.
  const TSourceRacines systeme = arbre.SourceRacines;
  arbre.SourceRacines = [systeme] {
    TRacinesSysteme racines = systeme();
    racines.DossiersShellConnus = false;
    return racines;
  };
  arbre.BuildRoots();
  EXPECT_EQ(arbre.topLevelItemCount(), 2);
  EXPECT_EQ(arbre.DesktopNode, nullptr);
  EXPECT_EQ(arbre.PersonalNode, nullptr);
  arbre.SelectPath(bureau);
  EXPECT_EQ(arbre.currentItem()->text(0), "Bureau");
  EXPECT_EQ(arbre.currentItem()->parent(), arbre.topLevelItem(0));
}

TEST_F(ArbreDossiers, DocumentsInconnus_MesDocumentsALaRacineDuLecteurDuBureau) {
  const TSourceRacines systeme = arbre.SourceRacines;
  arbre.SourceRacines = [systeme] {
    TRacinesSysteme racines = systeme();
    racines.Documents.clear();
    return racines;
  };
  arbre.BuildRoots();
  // With the desktop at disque/Bureau/, the path is made from that drive's root. It is given even
  // though the fixture creates no such folder.
  EXPECT_EQ(arbre.GetNodePath(arbre.PersonalNode), disque + "Mes Documents/");
}

TEST_F(ArbreDossiers, BureauEtDocumentsInconnus_RacinesShellSansCheminNiContenu) {
  const TSourceRacines systeme = arbre.SourceRacines;
  arbre.SourceRacines = [systeme] {
    TRacinesSysteme racines = systeme();
    racines.Bureau.clear();
    racines.Documents.clear();
    return racines;
  };
  arbre.BuildRoots();
  EXPECT_TRUE(arbre.GetNodePath(arbre.DesktopNode).empty());
  EXPECT_EQ(arbre.DesktopNode->childCount(), 0);
  arbre.DesktopNode->setExpanded(true);  // lists nothing, not the current folder
  EXPECT_EQ(arbre.DesktopNode->childCount(), 0);
  // an empty root path is the beginning of no path
  arbre.SelectPath(disque + "Photos/");
  EXPECT_EQ(arbre.currentItem()->parent(), Disque());
}

TEST_F(ArbreDossiers, DeploiementALaSouris_LitLeNoeudSansJamaisMontrerLePlaceholder) {
  EspionPeinture espion;
  arbre.setItemDelegate(&espion);
  // With animation on, the opening is painted in several steps, each a chance for the placeholder
  // to appear.
  arbre.setAnimated(true);
  arbre.BuildRoots();
  Montrer();

  QTest::mouseClick(arbre.viewport(), Qt::LeftButton, {}, BoutonDeploiement(Disque()));
  ASSERT_TRUE(Disque()->isExpanded());
  EXPECT_TRUE(Lu(Disque()));
  // folders only, no dot-folders, sorted; each with a placeholder when it has sub-folders
  EXPECT_EQ(Legendes(Disque()), QStringList({"Bureau", "Fichiers", "Photos"}));
  EXPECT_EQ(Legendes(Enfant(Disque(), "Photos")), QStringList({"*"}));
  EXPECT_FALSE(Lu(Enfant(Disque(), "Photos")));
  EXPECT_EQ(arbre.GetNodePath(Enfant(Disque(), "Photos")), disque + "Photos/");
  const TNoeudDossier* photos = TNoeudDossier::De(Enfant(Disque(), "Photos"));
  EXPECT_EQ(Image(photos, QIcon::Normal), Image("bm_folder_close"));
  EXPECT_EQ(Image(photos, QIcon::Selected), Image("bm_folder_open"));
  EXPECT_NE(Image("bm_folder_close"), Image("bm_folder_open"));

  // the expansion animation and the repaint run; the placeholder is never among what is painted
  EXPECT_TRUE(QTest::qWaitFor([&] { return espion.Peintes.contains("Photos"); }, 5000));
  // Checked only after "Photos" has been painted: before that, the list could lack "*" simply
  // because no child had been drawn yet.
  EXPECT_FALSE(espion.Peintes.contains("*"));

  // closing keeps the children; opening again reads nothing
  std::filesystem::create_directory(tmp.Chemin() / "disque" / "Nouveau");
  Disque()->setExpanded(false);
  Disque()->setExpanded(true);
  // Nouveau is on disk by now, so its absence from the list shows that the children come from the
  // first read.
  EXPECT_EQ(Legendes(Disque()), QStringList({"Bureau", "Fichiers", "Photos"}));
}

TEST_F(ArbreDossiers, DossierDeFichiersEtDePointsSeulement_SansBoutonNiEnfants) {
  arbre.BuildRoots();
  Disque()->setExpanded(true);
  QTreeWidgetItem* fichiers = Enfant(Disque(), "Fichiers");
  // photo.jpg and .miniatures do not count, so no placeholder is set and Qt draws no expand
  // button.
  EXPECT_EQ(fichiers->childCount(), 0);
  fichiers->setExpanded(true);
  EXPECT_TRUE(Lu(fichiers));
  EXPECT_EQ(fichiers->childCount(), 0);
}

// Only folders and links to folders are nodes: a fifo, a dangling link or a link to a file
// is none, and a folder that holds only such things gets no expand button.
TEST_F(ArbreDossiers, SeulsLesDossiersEtLesLiensVersDesDossiers) {
  namespace fs = std::filesystem;
  const fs::path racine = tmp.Chemin() / "cle";
  tmp.CreerDossier("cle/Vrai");
  tmp.CreerDossier("cle/Tube seul");
  // mkfifo returns 0 on success; asserted because without the fifos the checks below would pass
  // without testing them.
  ASSERT_EQ(::mkfifo((racine / "tube").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((racine / "Tube seul" / "tube").c_str(), 0600), 0);
  fs::create_symlink(tmp.Chemin() / "absent", racine / "lien casse");
  fs::create_symlink(tmp.Chemin() / "disque" / "Fichiers" / "photo.jpg", racine / "lien fichier");
  fs::create_directory_symlink(tmp.Chemin() / "disque" / "Photos", racine / "Lien photos");
  arbre.BuildRoots();
  QTreeWidgetItem* cleUsb = arbre.topLevelItem(3);
  cleUsb->setExpanded(true);
  EXPECT_EQ(Legendes(cleUsb), QStringList({"Lien photos", "Tube seul", "Vrai"}));
  EXPECT_EQ(Enfant(cleUsb, "Tube seul")->childCount(), 0);
  EXPECT_EQ(Legendes(Enfant(cleUsb, "Lien photos")), QStringList({"*"}));
}

// A folder named in Windows-1252 bytes (copied from an older system) is shown by the text
// rule and reached through its bytes.
TEST_F(ArbreDossiers, NomNonUtf8_MontreEtAtteintParSesOctets) {
  // \xE9 is é in Windows-1252 but is not valid UTF-8 here, so the name cannot go through a UTF-8
  // QString and back without losing its bytes. Paths built from it stay std::string.
  const std::string vacances = "Vacances d'\xE9t\xE9";
  tmp.CreerDossier("cle/" + vacances + "/Plage");
  // The literal is split because a hexadecimal escape takes in every hex digit that follows:
  // written in one piece, \xA9 would also swallow the c of "cole".
  tmp.CreerDossier(
      "cle/\xC3\xA9"
      "cole");
  arbre.BuildRoots();
  arbre.topLevelItem(3)->setExpanded(true);
  QStringList legendes = Legendes(arbre.topLevelItem(3));
  // Sorted by character code so that the check does not depend on the locale: V (U+0056) comes
  // before é (U+00E9).
  legendes.sort();
  EXPECT_EQ(legendes, QStringList({"Vacances d'\u00E9t\u00E9", "\u00E9cole"}));

  arbre.SelectPath(cle + vacances + "/Plage");
  ASSERT_NE(arbre.currentItem(), nullptr);
  EXPECT_EQ(arbre.currentItem()->text(0), "Plage");
  // The bytes come back as they are on disk, and the final slash, absent from the request, is
  // added.
  EXPECT_EQ(arbre.GetSelectedPath(), cle + vacances + "/Plage/");
  EXPECT_EQ(arbre.GetNodePath(arbre.currentItem()->parent()), cle + vacances + "/");
  EXPECT_EQ(arbre.currentItem()->parent()->text(0), QString::fromUtf8("Vacances d'\xC3\xA9t\xC3\xA9"));
}

TEST_F(ArbreDossiers, SousDossiers_DansLOrdreDeLaLangueSansCasse) {
  for (const char* nom : {"banane", "Datte", "cerise", "Abricot", "écorce", "Zeste", "fraise", "abricot"})
    tmp.CreerDossier(std::string("cle/") + nom);
  const QLocale avant;
  // The default locale is shared by the whole process. It has to be in place when the node is
  // opened, because that is when the children are read and sorted, and it is put back before the
  // checks so that later tests are not affected.
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  arbre.BuildRoots();
  arbre.topLevelItem(3)->setExpanded(true);
  QLocale::setDefault(avant);

  // neither byte order (capitals first, accents last) nor the listing's order
  EXPECT_EQ(Legendes(arbre.topLevelItem(3)),
            QStringList({"Abricot", "abricot", "banane", "cerise", "Datte", "écorce", "fraise", "Zeste"}));
}

TEST_F(ArbreDossiers, SelectPathImbrique_LitChaqueNiveauEtChoisitUneFois) {
  arbre.BuildRoots();
  QSignalSpy changes(&arbre, &TFolderTreeView::Change);

  arbre.SelectPath(disque + "Photos/2004/");

  QTreeWidgetItem* choisi = arbre.currentItem();
  ASSERT_NE(choisi, nullptr);
  EXPECT_EQ(choisi->text(0), "2004");
  EXPECT_EQ(arbre.GetSelectedPath(), disque + "Photos/2004/");
  // One signal, for the final node: Disque and Photos are opened on the way without becoming the
  // choice. Asserted since at(0) is read next.
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes.at(0).at(0).value<QTreeWidgetItem*>(), choisi);
  EXPECT_TRUE(Lu(Disque()));
  EXPECT_TRUE(Lu(choisi->parent()));
  EXPECT_TRUE(Disque()->isExpanded());
  EXPECT_TRUE(choisi->parent()->isExpanded());
  // the selected node itself is neither read nor opened
  EXPECT_FALSE(Lu(choisi));
  EXPECT_FALSE(choisi->isExpanded());
  EXPECT_EQ(Legendes(choisi), QStringList({"*"}));
}

TEST_F(ArbreDossiers, SelectPathDuCheminChoisi_NeFaitRien) {
  arbre.BuildRoots();
  arbre.SelectPath(disque + "Photos/2005/");
  QTreeWidgetItem* choisi = arbre.currentItem();
  QSignalSpy changes(&arbre, &TFolderTreeView::Change);

  // the same path is not even looked for on disk
  std::filesystem::remove(tmp.Chemin() / "disque" / "Photos" / "2005");
  // Had the path been looked for, the missing folder would have raised ECheminNonTrouve. The
  // request has its final slash, so it equals the selected path as text.
  EXPECT_NO_THROW(arbre.SelectPath(disque + "Photos/2005/"));
  EXPECT_EQ(arbre.currentItem(), choisi);
  EXPECT_EQ(changes.count(), 0);
}

TEST_F(ArbreDossiers, SelectPathSansBarreFinale_RefaitLeCheminVersLeMemeNoeud) {
  arbre.BuildRoots();
  arbre.SelectPath(disque + "Photos/2004/Noel/");
  QTreeWidgetItem* choisi = arbre.currentItem();
  QSignalSpy changes(&arbre, &TFolderTreeView::Change);
  // Closing the drive gives the next call something visible to do: without the slash the text
  // differs from the selected path, so the way is walked again and the drive reopened, but the
  // same node is reached and no change is signalled.
  Disque()->setExpanded(false);

  arbre.SelectPath(disque + "Photos/2004/Noel");

  EXPECT_EQ(arbre.currentItem(), choisi);
  EXPECT_TRUE(Disque()->isExpanded());
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(arbre.GetSelectedPath(), disque + "Photos/2004/Noel/");
}

TEST_F(ArbreDossiers, SelectPathDossierAbsent_LeveCheminNonTrouveSansToucherAuChoix) {
  arbre.BuildRoots();
  arbre.SelectPath(disque + "Photos/");
  QSignalSpy changes(&arbre, &TFolderTreeView::Change);

  // A name that does not exist, a file in place of a folder, and an empty path are refused alike.
  for (const std::string& absent : {disque + "Absent/", disque + "Fichiers/photo.jpg", std::string()}) {
    try {
      arbre.SelectPath(absent);
      ADD_FAILURE() << absent;
    } catch (const ECheminNonTrouve& erreur) {
      EXPECT_STREQ(erreur.what(), "Chemin non trouvé.");
    }
  }
  EXPECT_EQ(arbre.GetSelectedPath(), disque + "Photos/");
  EXPECT_EQ(changes.count(), 0);
}

TEST_F(ArbreDossiers, SelectPathHorsDeToutesLesRacines_NeFaitRien) {
  // A second temporary folder: it exists, so no exception is due, but none of the roots leads to
  // it and the choice stays.
  DossierTemporaire ailleurs;
  arbre.BuildRoots();
  arbre.SelectPath(disque + "Photos/");
  EXPECT_NO_THROW(arbre.SelectPath(ailleurs.Dossier()));
  EXPECT_EQ(arbre.GetSelectedPath(), disque + "Photos/");
}

TEST_F(ArbreDossiers, SelectPathSousUnDossierPoint_ChoisitLAncetreMontre) {
  arbre.BuildRoots();
  arbre.SelectPath(disque + ".cache/vignettes/");
  // .cache has no node, so the descent ends at the last folder that has one, the drive.
  EXPECT_EQ(arbre.currentItem(), Disque());
  EXPECT_EQ(arbre.GetSelectedPath(), disque);
}

// A folder made after its parent was read is found by a selection: the parent learns of its
// new sub-folders, each in its place, and the nodes it had stay as they were, opened or not.
// A folder the tree does not show is not selected by the exact selection.
TEST_F(ArbreDossiers, SelectPathDUnDossierNouveau_AjouteAuParentLu) {
  arbre.BuildRoots();
  arbre.SelectPath(disque + "Photos/2004/Noel/");
  QTreeWidgetItem* photos = arbre.currentItem()->parent()->parent();
  QTreeWidgetItem* an2004 = Enfant(photos, "2004");
  ASSERT_TRUE(an2004->isExpanded());
  tmp.CreerDossier("disque/Photos/2003/Mars");
  tmp.CreerDossier("disque/Photos/2004b");
  tmp.CreerDossier("disque/Photos/.vignettes");

  EXPECT_TRUE(arbre.SelectExactPath(disque + "Photos/2003/Mars"));
  EXPECT_EQ(arbre.GetSelectedPath(), disque + "Photos/2003/Mars/");
  EXPECT_EQ(Legendes(photos), QStringList({"2003", "2004", "2004b", "2005"}));
  // Compared by address: the parent's children were completed, not thrown away and rebuilt.
  EXPECT_EQ(Enfant(photos, "2004"), an2004);
  EXPECT_TRUE(an2004->isExpanded());
  EXPECT_EQ(Legendes(Enfant(photos, "2004b")), QStringList());

  QSignalSpy changes(&arbre, &TFolderTreeView::Change);
  // Both folders exist, so nothing is thrown; SelectPath would fall back to a shown ancestor,
  // whereas this call returns false and keeps the choice.
  for (const std::string& cache : {disque + "Photos/.vignettes/", disque + ".cache/vignettes/"}) {
    EXPECT_FALSE(arbre.SelectExactPath(cache)) << cache;
    EXPECT_EQ(arbre.GetSelectedPath(), disque + "Photos/2003/Mars/");
  }
  EXPECT_EQ(changes.count(), 0);
}

TEST_F(ArbreDossiers, SelectPathDansLeBureau_ChoisiSousBureau) {
  arbre.BuildRoots();
  arbre.SelectPath(bureau + "Projets/");
  QTreeWidgetItem* choisi = arbre.currentItem();
  EXPECT_EQ(choisi->text(0), "Projets");
  EXPECT_EQ(choisi->parent(), arbre.DesktopNode);
  // the drive was not walked through
  EXPECT_FALSE(Lu(Disque()));
}

TEST_F(ArbreDossiers, Rafraichir_MontreLesDossiersCreesEtRetiresSurLeDisque) {
  arbre.BuildRoots();
  arbre.SelectPath(disque + "Photos/");
  QTreeWidgetItem* photos = arbre.currentItem();
  photos->setExpanded(true);
  ASSERT_EQ(Legendes(photos), QStringList({"2004", "2005"}));

  tmp.CreerDossier("disque/Photos/2003/Mars");
  std::filesystem::remove(tmp.Chemin() / "disque" / "Photos" / "2005");
  EXPECT_EQ(Legendes(photos), QStringList({"2004", "2005"}));  // not noticed by itself

  arbre.RefreshSelected();
  EXPECT_EQ(Legendes(photos), QStringList({"2003", "2004"}));
  EXPECT_EQ(Legendes(Enfant(photos, "2003")), QStringList({"*"}));
  EXPECT_TRUE(Lu(photos));
  // Refreshing redoes the children but keeps the node itself, so the choice and the pointer in
  // photos remain valid.
  EXPECT_EQ(arbre.currentItem(), photos);
}

TEST_F(ArbreDossiers, RafraichirUnLecteur_RelitSaLegende) {
  arbre.BuildRoots();
  arbre.SelectPath(cle);
  ASSERT_EQ(arbre.currentItem(), arbre.topLevelItem(3));
  const TSourceRacines avant = arbre.SourceRacines;
  arbre.SourceRacines = [avant] {
    TRacinesSysteme racines = avant();
    racines.Volumes[1].Lisible = true;
    racines.Volumes[1].Etiquette = QStringLiteral("VACANCES");
    return racines;
  };
  tmp.CreerDossier("cle/DCIM");

  arbre.RefreshSelected();
  // The refresh asked the source again. With a label and no serial number, the label directly
  // follows the mount point.
  EXPECT_EQ(arbre.topLevelItem(3)->text(0), "(" + Q(cle).chopped(1) + ") \"VACANCES\"");
  // The node had not been opened: the refresh alone replaces its placeholder with the real
  // listing.
  EXPECT_EQ(Legendes(arbre.topLevelItem(3)), QStringList({"DCIM"}));
}

TEST_F(ArbreDossiers, CtrlClicOuClicDansLeVide_GardeLeDossierChoisi) {
  arbre.BuildRoots();
  arbre.SelectPath(disque + "Photos/");
  Montrer();
  QSignalSpy changes(&arbre, &TFolderTreeView::Change);

  // In Qt's single selection mode, Ctrl and a click on the selected row would normally deselect
  // it.
  QTest::mouseClick(arbre.viewport(), Qt::LeftButton, Qt::ControlModifier,
                    arbre.visualItemRect(arbre.currentItem()).center());
  EXPECT_EQ(arbre.GetSelectedPath(), disque + "Photos/");
  QTest::mouseClick(arbre.viewport(), Qt::LeftButton, {}, QPoint(10, arbre.viewport()->height() - 5));
  EXPECT_EQ(arbre.GetSelectedPath(), disque + "Photos/");
  EXPECT_EQ(changes.count(), 0);
}

TEST_F(ArbreDossiers, F5EtMenu_RafraichissentLeChoixEtSActiventSelonLui) {
  arbre.BuildRoots();
  Montrer();
  auto* menu = arbre.findChild<QMenu*>("FolderMenu");
  auto* rafraichir = arbre.findChild<QAction*>("RefreshItem");
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(rafraichir, nullptr);
  EXPECT_EQ(rafraichir->text(), "&Rafraîchir");

  // nothing selected: the item is there but disabled, and a right click selects nothing
  ClicDroit(Disque());
  EXPECT_TRUE(menu->isVisible());
  EXPECT_FALSE(rafraichir->isEnabled());
  EXPECT_TRUE(arbre.GetSelectedPath().empty());
  menu->hide();

  arbre.SelectPath(disque + "Photos/");
  QTreeWidgetItem* photos = arbre.currentItem();
  // The right-clicked row does not become the choice: the menu acts on the selected folder,
  // Photos, even when opened over the drive.
  ClicDroit(Disque());
  EXPECT_TRUE(menu->isVisible());
  EXPECT_TRUE(rafraichir->isEnabled());
  EXPECT_EQ(arbre.currentItem(), photos);
  menu->hide();

  // The popup had the keyboard; focus is given back so that F5 reaches the tree.
  arbre.setFocus();
  tmp.CreerDossier("disque/Photos/2006");
  QTest::keyClick(&arbre, Qt::Key_F5);
  EXPECT_EQ(Legendes(photos), QStringList({"2004", "2005", "2006"}));
}

TEST_F(ArbreDossiers, IndicationSousLaSouris_CheminDuNoeudOuRien) {
  arbre.BuildRoots();
  arbre.SelectPath(disque + "Photos/");
  Montrer();
  QTreeWidgetItem* photos = arbre.currentItem();

  const QPoint surPhotos = arbre.visualItemRect(photos).center();
  QTest::mouseMove(arbre.viewport(), surPhotos);
  EXPECT_EQ(arbre.toolTip(), Q(disque + "Photos/"));
  // the view hands the hint request of a row without its own hint on to the tree
  QHelpEvent demande(QEvent::ToolTip, surPhotos, arbre.viewport()->mapToGlobal(surPhotos));
  // Sent by hand rather than after Qt's hover delay; sendEvent returns once the event has been
  // handled, so the hint can be checked at once.
  QApplication::sendEvent(arbre.viewport(), &demande);
  EXPECT_EQ(TexteBulleAffichee(), Q(disque + "Photos/"));
  QTest::mouseMove(arbre.viewport(), arbre.visualItemRect(Disque()).center());
  EXPECT_EQ(arbre.toolTip(), Q(disque));
  QTest::mouseMove(arbre.viewport(), QPoint(10, arbre.viewport()->height() - 5));
  EXPECT_TRUE(arbre.toolTip().isEmpty());
}

}  // namespace
