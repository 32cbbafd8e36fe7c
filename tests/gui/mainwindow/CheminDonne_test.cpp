// The window started on a path named on the command line, and paths dropped on it from a
// file manager.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "DossierTemporaire.h"
#include "FolderTreeView/FolderTreeView.h"
#include "PiloteFenetre.h"
#include "mainwindow/MainKolvo_fm.h"

namespace {

// The window with its message boxes caught instead of shown.
class TFenetreEspionne : public TfmMainKolvo {
public:
  using TfmMainKolvo::TfmMainKolvo;
  QStringList messages;

protected:
  void MontrerBoiteAvertissement(const QString& texte) override { messages << texte; }
};

class CheminDonne : public ::testing::Test {
protected:
  DossierTemporaire dossier;
  const std::string programme = dossier.CreerDossier("programme");
  const std::string ini = programme + "Kolvo.ini";
  const std::string memorise = dossier.CreerDossier("memorise");
  const std::string photos = dossier.CreerDossier("photos");
  const std::string image = dossier.Ecrire("photos/a.jpg", "x");

  void SetUp() override { dossier.Ecrire("programme/Kolvo.ini", "[GENERAL]\r\ncDossier=" + memorise + "\r\n"); }

  std::unique_ptr<TFenetreEspionne> Ouvrir(const std::string& chemin) {
    auto f = std::make_unique<TFenetreEspionne>(Q(programme), Q(ini), nullptr, Q(chemin));
    f->show();
    QCoreApplication::processEvents();
    return f;
  }

  static QString Choisi(const TfmMainKolvo& f) {
    return QString::fromStdString(f.findChild<TFolderTreeView*>(QStringLiteral("tvDossiers"))->GetSelectedPath());
  }

  std::string DossierIni() const {
    std::ifstream f(ini, std::ios::binary);
    const std::string octets{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    const std::string cle = "cDossier=";
    const std::size_t debut = octets.find(cle);
    if (debut == std::string::npos) return "<absente>";
    return octets.substr(debut + cle.size(), octets.find("\r\n", debut) - debut - cle.size());
  }
};

bool Depose(QWidget& fenetre, const QList<QUrl>& urls) {
  QMimeData donnees;
  donnees.setUrls(urls);
  const QPoint point(fenetre.width() / 2, fenetre.height() / 2);
  QDragEnterEvent entree(point, Qt::CopyAction | Qt::LinkAction, &donnees, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&fenetre, &entree);
  if (!entree.isAccepted()) return false;
  QDropEvent depot(QPointF(point), entree.dropAction(), &donnees, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&fenetre, &depot);
  return depot.isAccepted();
}

// A drop as the window system delivers it: to the window, at a point over a control, so that
// the controls under the point have their say.
bool DeposeSur(QWidget& fenetre, const char* nomControle, const QUrl& url) {
  const auto* controle = fenetre.findChild<QWidget*>(QString::fromLatin1(nomControle));
  if (controle == nullptr) {
    ADD_FAILURE() << "pas de controle " << nomControle;
    return false;
  }
  // as file managers offer it: the URL, and the path as text
  QMimeData donnees;
  donnees.setUrls({url});
  donnees.setText(url.toLocalFile());
  const QPoint point = controle->mapTo(&fenetre, controle->rect().center());
  QWindow* fenetreSysteme = fenetre.windowHandle();
  QDragEnterEvent entree(point, Qt::CopyAction | Qt::LinkAction, &donnees, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(fenetreSysteme, &entree);
  if (!entree.isAccepted()) {
    QDragLeaveEvent sortie;
    QApplication::sendEvent(fenetreSysteme, &sortie);
    return false;
  }
  QDropEvent depot(QPointF(point), entree.dropAction(), &donnees, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(fenetreSysteme, &depot);
  return depot.isAccepted();
}

}  // namespace

TEST_F(CheminDonne, DossierOuImage_SonDossierChoisiAuLieuDuMemorise) {
  const std::string cas[] = {
      photos,
      photos.substr(0, photos.size() - 1),  // without its trailing "/"
      image,
      photos + "../photos/./",
      memorise + "../photos//a.jpg",
  };
  for (const std::string& chemin : cas) {
    auto f = Ouvrir(chemin);
    EXPECT_EQ(Choisi(*f), Q(photos)) << chemin;
    EXPECT_TRUE(f->messages.isEmpty()) << chemin;
    f.reset();
    // the folder named is now the remembered one
    EXPECT_EQ(DossierIni(), photos) << chemin;
    SetUp();
  }
}

TEST_F(CheminDonne, CheminRelatif_DepuisLeDossierCourant) {
  const QString courant = QDir::currentPath();
  QDir::setCurrent(Q(memorise));
  auto f = Ouvrir("../photos/a.jpg");
  QDir::setCurrent(courant);
  EXPECT_EQ(Choisi(*f), Q(photos));
}

TEST_F(CheminDonne, Depot_LeveLeChangementDeLArbre_CommeUnChoixDeLUtilisateur) {
  auto f = Ouvrir("");
  auto* arbre = f->findChild<TFolderTreeView*>(QStringLiteral("tvDossiers"));
  // the tree's change is what lists the folder
  QSignalSpy changements(arbre, &TFolderTreeView::Change);
  ASSERT_TRUE(Depose(*f, {QUrl::fromLocalFile(Q(photos))}));
  ASSERT_EQ(changements.count(), 1);
  EXPECT_EQ(arbre->GetNodePath(changements.front().front().value<QTreeWidgetItem*>()), photos);
}

TEST_F(CheminDonne, CheminIntrouvable_MessageApresAffichage_DossierMemoriseGarde) {
  auto f = std::make_unique<TFenetreEspionne>(Q(programme), Q(ini), nullptr, Q(dossier.Dossier() + "absent"));
  EXPECT_EQ(Choisi(*f), Q(memorise));
  QCoreApplication::processEvents();
  // not before the window is on the screen
  EXPECT_TRUE(f->messages.isEmpty());
  f->show();
  QTRY_COMPARE_WITH_TIMEOUT(f->messages.size(), 1, 5000);
  EXPECT_EQ(f->messages.front(), QString::fromUtf8("Chemin non trouvé."));
  // shown again (restored from the task bar), it says nothing more
  f->hide();
  f->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(f->messages.size(), 1);
  f.reset();
  EXPECT_EQ(DossierIni(), memorise);
}

TEST_F(CheminDonne, Depot_DossierOuFichierChoisi) {
  auto f = Ouvrir("");
  ASSERT_EQ(Choisi(*f), Q(memorise));
  EXPECT_TRUE(Depose(*f, {QUrl::fromLocalFile(Q(photos))}));
  EXPECT_EQ(Choisi(*f), Q(photos));
  EXPECT_TRUE(Depose(*f, {QUrl::fromLocalFile(Q(programme))}));
  EXPECT_EQ(Choisi(*f), Q(programme));
  // a file, for its folder; the first local one of several
  EXPECT_TRUE(Depose(*f, {QUrl(QStringLiteral("https://exemple.org/a.jpg")), QUrl::fromLocalFile(Q(image))}));
  EXPECT_EQ(Choisi(*f), Q(photos));
  EXPECT_TRUE(f->messages.isEmpty());
}

TEST_F(CheminDonne, Depot_SurNImporteQuelControle) {
  auto f = Ouvrir("");
  const char* controles[] = {
      "tvDossiers", "lbImages", "lbChoixMD", "cbSeparateur", "mmResFormate", "btAfficherMetaDonnees", "pcResultat"};
  const std::string dossiers[] = {photos, programme};
  int i = 0;
  for (const char* controle : controles) {
    const std::string& cible = dossiers[i++ % 2];
    EXPECT_TRUE(DeposeSur(*f, controle, QUrl::fromLocalFile(Q(cible)))) << controle;
    EXPECT_EQ(Choisi(*f), Q(cible)) << controle;
  }
}

// Folders made while the window runs, dropped on it, each under a folder the tree has read
// or not: the folder itself is selected. One that the tree does not show is told, and the
// selection stays.
TEST_F(CheminDonne, Depot_DossierCreeApresLeDemarrage_LuiEtNonSonParent) {
  auto f = Ouvrir(photos);
  const struct {
    const char* chemin;
    bool choisi;
  } cas[] = {
      {"neuf", true},            // beside the folder selected at start
      {"photos/nouveau", true},  // under it, not read yet
      {"photos/autre", true},    // under it, read by the drop before
      {"photos/autre/2004/12", true},
      {"photos/.vignettes", false},  // hidden: its parent would be listed instead
  };
  for (const auto& c : cas) {
    const std::string cible = dossier.CreerDossier(c.chemin);
    const QString avant = Choisi(*f);
    f->messages.clear();
    EXPECT_TRUE(Depose(*f, {QUrl::fromLocalFile(Q(cible))})) << c.chemin;
    EXPECT_EQ(Choisi(*f), c.choisi ? Q(cible) : avant) << c.chemin;
    EXPECT_EQ(f->messages.size(), c.choisi ? 0 : 1) << c.chemin;
  }
}

TEST_F(CheminDonne, Depot_RefuseSansCheminLocalExistant) {
  auto f = Ouvrir("");
  EXPECT_FALSE(Depose(*f, {QUrl(QStringLiteral("https://exemple.org/photos/"))}));
  EXPECT_FALSE(Depose(*f, {QUrl::fromLocalFile(Q(dossier.Dossier() + "absent/"))}));
  EXPECT_FALSE(Depose(*f, {}));
  EXPECT_EQ(Choisi(*f), Q(memorise));
  EXPECT_TRUE(f->messages.isEmpty());
}

TEST_F(CheminDonne, IconeDeLaFenetre) {
  auto f = Ouvrir("");
  ASSERT_FALSE(f->windowIcon().isNull());
  // drawn from the SVG at any size
  EXPECT_FALSE(f->windowIcon().pixmap(64, 64).isNull());
  EXPECT_FALSE(f->windowIcon().pixmap(16, 16).isNull());
}
