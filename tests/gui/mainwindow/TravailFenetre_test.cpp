// The window's long work against what the user does meanwhile: in each state (nothing under
// way, a recursive listing, a build, a print), a close, a drop, Échap, a click on the folder
// tree and Explorer, each with the state and the effects that follow.

#include <gtest/gtest.h>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPageSize>
#include <QPrinter>
#include <QProgressDialog>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DossierTemporaire.h"
#include "FolderTreeView/FolderTreeView.h"
#include "PiloteFenetre.h"
#include "mainwindow/Disposition.h"
#include "mainwindow/MainKolvo_fm.h"
#include "mainwindow/TravailFenetre.h"
#include "mainwindow/VueRapport.h"

namespace {

// The window with made-up listings and records, reads held and a listing without end on
// demand, and its dialogs answered.
class TfmTravail : public TfmMainKolvo {
public:
  using TfmMainKolvo::ArreterTravaux;
  using TfmMainKolvo::TfmMainKolvo;
  ~TfmTravail() override { ArreterTravaux(); }

  std::string photos;  // set before any listing
  std::string ailleurs;
  std::atomic<int> nbPhotos = 3;
  std::atomic<bool> retenir = false;         // each reading waits while set
  std::atomic<bool> listageSansFin = false;  // a listing walks until it is stopped
  QString pdf;

protected:
  std::vector<TEnrNCI> Lister(const std::string& dossier, const TOptionsListe& options) const override {
    for (int k = 0; listageSansFin && !(options.arret && *options.arret) && k < 20000; ++k) {
      if (options.progression) options.progression(static_cast<std::size_t>(k), 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const int n = dossier == photos ? nbPhotos.load() : dossier == ailleurs ? 2 : 0;
    std::vector<TEnrNCI> liste;
    for (int i = 0; i < n; ++i) liste.push_back(TEnrNCI{dossier, "img" + std::to_string(i) + ".jpg"});
    return liste;
  }
  LecteurImage LecteurImages() const override {
    return [this](const std::string& chemin, TEnrImage& enr) {
      for (int k = 0; retenir && k < 20000; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      enr = TEnrImage{};
      enr.cOrientation = "1";
      enr.bEXIF = enr.bIPTC = true;
      enr.cAppareil = "Canon EOS";
      enr.cLegendeTitre = "Port de " + chemin;
    };
  }
  bool DemanderImpression(QPrinter& imprimante) override {
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(pdf);
    imprimante.setPageSize(QPageSize(QPageSize::A4));
    return true;
  }
  void MontrerBoiteAvertissement(const QString&) override {}
  void MontrerBoiteErreur(const QString&) override {}
};

enum class Geste { kFermer, kDeposer, kEchap, kClicArbre, kExplorer };

// A drop of a folder from a file manager, as the window receives it; true when taken.
bool Deposer(QWidget& fenetre, const std::string& dossier) {
  QMimeData donnees;
  donnees.setUrls({QUrl::fromLocalFile(Q(dossier))});
  QDragEnterEvent entree(QPoint(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&fenetre, &entree);
  QDropEvent depot(QPointF(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&fenetre, &depot);
  return entree.isAccepted() || depot.isAccepted();
}

ETravail Etat(const TfmMainKolvo& f) {
  if (f.ListageEnCours()) return ETravail::kListage;
  if (f.ConstructionEnCours()) return ETravail::kConstruction;
  if (f.ImpressionEnCours()) return ETravail::kImpression;
  return ETravail::kAucun;
}

class TravailFenetre : public ::testing::Test {
protected:
  DossierTemporaire dossier;
  const std::string programme = dossier.CreerDossier("programme");
  DossierTemporaire racine;
  const std::string photos = racine.CreerDossier("photos");
  const std::string ailleurs = racine.CreerDossier("ailleurs");
  std::unique_ptr<TfmTravail> f;
  QTreeWidgetItem* noeudAilleurs = nullptr;

  void SetUp() override {
    dossier.Ecrire("programme/Kolvo.ini", "[GENERAL]\r\nnEtatFen_Main=0\r\nnWidth_Main=900\r\nnHeight_Main=700\r\n");
    f = std::make_unique<TfmTravail>(Q(programme), Q(programme + "Kolvo.ini"));
    f->photos = photos;
    f->ailleurs = ailleurs;
    f->pdf = Q(dossier.Dossier() + "r.pdf");
    Arbre()->SelectPath(ailleurs);
    noeudAilleurs = Arbre()->currentItem();
  }

  TFolderTreeView* Arbre() const { return Controle<TFolderTreeView>(*f, "tvDossiers"); }
  int NbImages() const { return Controle<QListWidget>(*f, "lbImages")->count(); }

  // Shown, active (Échap reaches the window's shortcut only then), photos listed at once.
  void Preparer() {
    if (!f->isVisible()) f->show();
    QApplication::setActiveWindow(f.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->nbPhotos = 3;
    ListerDossier(*f, photos, false);
    ASSERT_EQ(NbImages(), 3);
  }

  void Entrer(ETravail etat) {
    switch (etat) {
      case ETravail::kAucun: break;
      case ETravail::kListage:
        f->listageSansFin = true;
        Controle<QToolButton>(*f, "btLectRecurs")->click();
        Controle<QToolButton>(*f, "btExplorer")->click();
        break;
      case ETravail::kConstruction:
        f->retenir = true;
        Controle<QToolButton>(*f, "btAfficherMetaDonnees")->click();
        break;
      case ETravail::kImpression:
        Controle<QToolButton>(*f, "btAfficherMetaDonnees")->click();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !f->ConstructionEnCours(); }, 20000));
        // the print goes on from the event loop, which the gesture below does not turn
        Controle<QToolButton>(*f, "btImprimerRes")->click();
        break;
    }
    ASSERT_EQ(Etat(*f), etat);
  }

  // What the gesture's first answer was: the close or the drop taken; true for the others.
  bool Faire(Geste geste) {
    switch (geste) {
      case Geste::kFermer: return f->close();
      case Geste::kDeposer: return Deposer(*f, ailleurs);
      case Geste::kEchap: QTest::keyClick(f.get(), Qt::Key_Escape); return true;
      case Geste::kClicArbre:
        Arbre()->scrollToItem(noeudAilleurs);
        QTest::mouseClick(Arbre()->viewport(), Qt::LeftButton, {}, Arbre()->visualItemRect(noeudAilleurs).center());
        return true;
      case Geste::kExplorer: Controle<QToolButton>(*f, "btExplorer")->click(); return true;
    }
    return false;
  }

  // Whatever still runs stopped, the reads and the walk let go.
  void Finir() {
    f->retenir = false;
    f->listageSansFin = false;
    f->ArreterTravaux();
    if (auto* dialogue = f->findChild<QProgressDialog*>(QStringLiteral("dlgImpression"))) dialogue->cancel();
    EXPECT_TRUE(QTest::qWaitFor([this] { return Etat(*f) == ETravail::kAucun; }, 20000));
    if (Controle<QToolButton>(*f, "btLectRecurs")->isChecked()) Controle<QToolButton>(*f, "btLectRecurs")->click();
    std::filesystem::remove(dossier.Dossier() + "r.pdf");
  }
};

}  // namespace

TEST_F(TravailFenetre, EtatFoisGeste_EtatEtEffetsQuiSuivent) {
  const ETravail A = ETravail::kAucun;
  const ETravail L = ETravail::kListage;
  const ETravail C = ETravail::kConstruction;
  const ETravail I = ETravail::kImpression;
  struct Cas {
    ETravail avant;
    Geste geste;
    bool pris;       // the close done at once, the drop taken
    ETravail apres;  // once the gesture has done its work
    bool fermee;     // the window gone once the work has stopped
    int images;      // in the list then: 3 as before, 5 photos listed again, 2 the other folder
    bool autreChoisi;
  };
  const Cas cas[] = {
      // nothing runs: each gesture acts at once
      {A, Geste::kFermer, true, A, true, 3, false},
      {A, Geste::kDeposer, true, A, false, 2, true},
      {A, Geste::kEchap, true, A, false, 3, false},
      {A, Geste::kClicArbre, true, A, false, 2, true},
      {A, Geste::kExplorer, true, A, false, 5, false},
      // a listing or a build: the inputs frozen, drops refused; Échap and a close stop it,
      // and the former list stays
      {L, Geste::kFermer, false, A, true, 3, false},
      {L, Geste::kDeposer, false, L, false, 3, false},
      {L, Geste::kEchap, true, A, false, 3, false},
      {L, Geste::kClicArbre, true, L, false, 3, false},
      {L, Geste::kExplorer, true, L, false, 3, false},
      {C, Geste::kFermer, false, A, true, 3, false},
      {C, Geste::kDeposer, false, C, false, 3, false},
      {C, Geste::kEchap, true, A, false, 3, false},
      {C, Geste::kClicArbre, true, C, false, 3, false},
      {C, Geste::kExplorer, true, C, false, 3, false},
      // a print keeps its own report: the inputs stay free beside it
      {I, Geste::kFermer, false, A, true, 3, false},
      {I, Geste::kDeposer, true, I, false, 2, true},
      {I, Geste::kEchap, true, A, false, 3, false},
      {I, Geste::kClicArbre, true, I, false, 2, true},
      {I, Geste::kExplorer, true, I, false, 5, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.avant)) + " x " + std::to_string(static_cast<int>(c.geste)));
    Preparer();
    Entrer(c.avant);
    f->nbPhotos = 5;
    EXPECT_EQ(Faire(c.geste), c.pris);
    const bool arrete = c.apres != c.avant;
    if (!arrete) {
      // nothing turned the event loop since: the work still runs as it did
      EXPECT_EQ(Etat(*f), c.apres);
      // the controls marked as inputs in the layout table frozen while a listing or a build runs
      for (const TControleDispose& controle : kControlesDisposes) {
        if (controle.entree) {
          EXPECT_EQ(Controle<QWidget>(*f, controle.nom)->isEnabled(), c.apres == A || c.apres == I) << controle.nom;
        }
      }
    }
    EXPECT_EQ(NbImages(), c.images);
    EXPECT_EQ(Arbre()->GetSelectedPath(), c.autreChoisi ? ailleurs : photos);
    if (arrete) {
      f->retenir = false;
      EXPECT_TRUE(QTest::qWaitFor([this] { return Etat(*f) == ETravail::kAucun; }, 20000));
      // a stopped build shows no report, a stopped print leaves no file
      if (c.avant == C) {
        EXPECT_EQ(Controle<TVueRapport>(*f, "mmResFormate")->NbLignes(), 0);
      }
      if (c.avant == I) {
        EXPECT_FALSE(std::filesystem::exists(dossier.Dossier() + "r.pdf"));
      }
      EXPECT_EQ(NbImages(), c.images);
      EXPECT_TRUE(Arbre()->isEnabled());
    }
    if (c.fermee) {
      EXPECT_TRUE(QTest::qWaitFor([this] { return !f->isVisible(); }, 5000));
    } else {
      EXPECT_TRUE(f->isVisible());
    }
    Finir();
  }
}
