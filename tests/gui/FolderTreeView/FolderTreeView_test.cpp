// The folder tree on a temporary folder tree: a "disque" volume holding the desktop, a
// documents folder beside it and a removable volume.
#include "FolderTreeView/FolderTreeView.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

#include "DossierTemporaire.h"
#include "ImpressionQt.h"
#include "MarkupHint/TMarkupHint.h"

namespace {

QString Q(const std::string& texte) { return QString::fromStdString(texte); }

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

bool Lu(QTreeWidgetItem* node) { return TNoeudDossier::De(node)->Info.Lu; }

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

class ArbreDossiers : public ::testing::Test {
protected:
  DossierTemporaire tmp;
  TFolderTreeView arbre;
  QString disque, bureau, documents, cle;

  void SetUp() override {
    disque = Q(tmp.CreerDossier("disque"));
    bureau = Q(tmp.CreerDossier("disque/Bureau"));
    tmp.CreerDossier("disque/Bureau/Projets");
    documents = Q(tmp.CreerDossier("Documents"));
    cle = Q(tmp.CreerDossier("cle"));
    tmp.CreerDossier("disque/Photos/2004/Noel");
    tmp.CreerDossier("disque/Photos/2005");
    tmp.CreerDossier("disque/.cache/vignettes");
    tmp.Ecrire("disque/Fichiers/photo.jpg", "jpeg");
    tmp.CreerDossier("disque/Fichiers/.miniatures");

    arbre.SourceRacines = [this] {
      TRacinesSysteme racines;
      racines.DossiersShellConnus = true;
      racines.Bureau = bureau;
      racines.Documents = documents;
      TVolume fixe;
      fixe.PointMontage = disque.chopped(1);
      fixe.Lisible = true;
      fixe.Etiquette = QStringLiteral("DISQUE");
      fixe.NumeroSerie = 0x1A2B0C3Du;
      TVolume amovible;
      amovible.PointMontage = cle.chopped(1);
      amovible.Genre = TGenreVolume::Amovible;
      racines.Volumes = {fixe, amovible};
      return racines;
    };
    arbre._ShowShellNodes = true;
    arbre.resize(400, 600);
  }

  QTreeWidgetItem* Disque() const { return arbre.topLevelItem(2); }

  void Montrer() {
    arbre.show();
    arbre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&arbre));
    arbre.setFocus();
  }

  // A right click as the window system delivers it, so that it also asks for the popup.
  void ClicDroit(QTreeWidgetItem* node) {
    const QPoint point = arbre.viewport()->mapTo(&arbre, arbre.visualItemRect(node).center());
    QTest::mouseClick(arbre.windowHandle(), Qt::RightButton, {}, point);
  }

  // Where a click opens or closes a node: its expand button, left of its picture.
  QPoint BoutonDeploiement(QTreeWidgetItem* node) const {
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
  EXPECT_EQ(legendes, QStringList({"Bureau", "Mes Documents", "(" + disque.chopped(1) + ") 1A2B-C3D - \"DISQUE\"",
                                   "(" + cle.chopped(1) + ")"}));
  const QStringList chemins = {arbre.GetNodePath(arbre.topLevelItem(0)), arbre.GetNodePath(arbre.topLevelItem(1)),
                               arbre.GetNodePath(arbre.topLevelItem(2)), arbre.GetNodePath(arbre.topLevelItem(3))};
  EXPECT_EQ(chemins, QStringList({bureau, documents, disque, cle}));

  const TImageNoeud images[] = {imBureau, imMesDocuments, imHardDisk, imFloppy};
  for (int i = 0; i < 4; ++i) {
    const TNoeudDossier* racine = TNoeudDossier::De(arbre.topLevelItem(i));
    EXPECT_EQ(racine->ImageIndex, images[i]) << i;
    EXPECT_EQ(racine->SelectedIndex, images[i]) << i;
    EXPECT_FALSE(racine->Info.Lu);
  }
  // the desktop has a sub-folder, the documents have none; drives always get one, unread
  EXPECT_EQ(Legendes(arbre.DesktopNode), QStringList({"*"}));
  EXPECT_EQ(arbre.PersonalNode->childCount(), 0);
  EXPECT_EQ(Legendes(Disque()), QStringList({"*"}));
  EXPECT_EQ(Legendes(arbre.topLevelItem(3)), QStringList({"*"}));
  EXPECT_TRUE(arbre.GetSelectedPath().isEmpty());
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
  EXPECT_TRUE(arbre.GetNodePath(arbre.DesktopNode).isEmpty());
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
  EXPECT_EQ(photos->ImageIndex, imFolderClose);
  EXPECT_EQ(photos->SelectedIndex, imFolderOpen);

  QTest::qWait(400);  // lets the expansion animation and the repaint run
  EXPECT_TRUE(espion.Peintes.contains("Photos"));
  EXPECT_FALSE(espion.Peintes.contains("*"));

  // closing keeps the children; opening again reads nothing
  std::filesystem::create_directory(tmp.Chemin() / "disque" / "Nouveau");
  Disque()->setExpanded(false);
  Disque()->setExpanded(true);
  EXPECT_EQ(Legendes(Disque()), QStringList({"Bureau", "Fichiers", "Photos"}));
}

TEST_F(ArbreDossiers, DossierDeFichiersEtDePointsSeulement_SansBoutonNiEnfants) {
  arbre.BuildRoots();
  Disque()->setExpanded(true);
  QTreeWidgetItem* fichiers = Enfant(Disque(), "Fichiers");
  EXPECT_EQ(fichiers->childCount(), 0);
  fichiers->setExpanded(true);
  EXPECT_TRUE(Lu(fichiers));
  EXPECT_EQ(fichiers->childCount(), 0);
}

TEST_F(ArbreDossiers, SousDossiers_DansLOrdreDeLaLangueSansCasse) {
  for (const char* nom : {"banane", "Datte", "cerise", "Abricot", "écorce", "Zeste", "fraise", "abricot"})
    tmp.CreerDossier(std::string("cle/") + nom);
  const QLocale avant;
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
  EXPECT_NO_THROW(arbre.SelectPath(disque + "Photos/2005/"));
  EXPECT_EQ(arbre.currentItem(), choisi);
  EXPECT_EQ(changes.count(), 0);
}

TEST_F(ArbreDossiers, SelectPathSansBarreFinale_RefaitLeCheminVersLeMemeNoeud) {
  arbre.BuildRoots();
  arbre.SelectPath(disque + "Photos/2004/Noel/");
  QTreeWidgetItem* choisi = arbre.currentItem();
  QSignalSpy changes(&arbre, &TFolderTreeView::Change);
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

  for (const QString& absent : {disque + "Absent/", disque + "Fichiers/photo.jpg"}) {
    try {
      arbre.SelectPath(absent);
      ADD_FAILURE() << absent.toStdString();
    } catch (const ECheminNonTrouve& erreur) {
      EXPECT_STREQ(erreur.what(), "Chemin non trouvé.");
    }
  }
  EXPECT_EQ(arbre.GetSelectedPath(), disque + "Photos/");
  EXPECT_EQ(changes.count(), 0);
}

TEST_F(ArbreDossiers, SelectPathHorsDeToutesLesRacines_NeFaitRien) {
  DossierTemporaire ailleurs;
  arbre.BuildRoots();
  arbre.SelectPath(disque + "Photos/");
  EXPECT_NO_THROW(arbre.SelectPath(Q(ailleurs.Dossier())));
  EXPECT_EQ(arbre.GetSelectedPath(), disque + "Photos/");
}

TEST_F(ArbreDossiers, SelectPathSousUnDossierPoint_ChoisitLAncetreMontre) {
  arbre.BuildRoots();
  arbre.SelectPath(disque + ".cache/vignettes/");
  EXPECT_EQ(arbre.currentItem(), Disque());
  EXPECT_EQ(arbre.GetSelectedPath(), disque);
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
  EXPECT_EQ(arbre.topLevelItem(3)->text(0), "(" + cle.chopped(1) + ") \"VACANCES\"");
  EXPECT_EQ(Legendes(arbre.topLevelItem(3)), QStringList({"DCIM"}));
}

TEST_F(ArbreDossiers, CtrlClicOuClicDansLeVide_GardeLeDossierChoisi) {
  arbre.BuildRoots();
  arbre.SelectPath(disque + "Photos/");
  Montrer();
  QSignalSpy changes(&arbre, &TFolderTreeView::Change);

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
  EXPECT_TRUE(arbre.GetSelectedPath().isEmpty());
  menu->hide();

  arbre.SelectPath(disque + "Photos/");
  QTreeWidgetItem* photos = arbre.currentItem();
  ClicDroit(Disque());
  EXPECT_TRUE(menu->isVisible());
  EXPECT_TRUE(rafraichir->isEnabled());
  EXPECT_EQ(arbre.currentItem(), photos);
  menu->hide();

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
  EXPECT_EQ(arbre.toolTip(), disque + "Photos/");
  // the view hands the hint request of a row without its own hint on to the tree
  QHelpEvent demande(QEvent::ToolTip, surPhotos, arbre.viewport()->mapToGlobal(surPhotos));
  QApplication::sendEvent(arbre.viewport(), &demande);
  EXPECT_EQ(TexteBulleAffichee(), disque + "Photos/");
  QTest::mouseMove(arbre.viewport(), arbre.visualItemRect(Disque()).center());
  EXPECT_EQ(arbre.toolTip(), disque);
  QTest::mouseMove(arbre.viewport(), QPoint(10, arbre.viewport()->height() - 5));
  EXPECT_TRUE(arbre.toolTip().isEmpty());
}

}  // namespace

