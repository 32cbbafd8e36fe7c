// The report in the window: its build, the jump from an image to its lines, copy, save and
// print, driven through the real controls with the dialogs answered by the test.

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPageSize>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <sys/mount.h>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Ciff.h"
#include "Corpus.h"
#include "DossierTemporaire.h"
#include "FolderTreeView/FolderTreeView.h"
#include "ImpressionQt.h"
#include "Iptc.h"
#include "LigneBrute.h"
#include "LireRTF.h"
#include "PiloteFenetre.h"
#include "ReglagesSysteme.h"
#include "mainwindow/ActionsRapport.h"
#include "mainwindow/MainKolvo_fm.h"
#include "mainwindow/VueRapport.h"
#include "metadata/Texte.h"
#include "report/EcrireRTF.h"
#include "report/EcrireTexte.h"
#include "report/LecteurMetadonnees.h"

namespace {

std::string LireFichier(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The three ways to stop long work shown in a progress dialog.
enum class Arret { kAnnuler, kEchap, kFermer };

void Arreter(QWidget& fenetre, const QProgressDialog& dialogue, Arret arret) {
  switch (arret) {
    case Arret::kAnnuler: {
      auto* annuler = dialogue.findChild<QPushButton*>();
      ASSERT_NE(annuler, nullptr);
      EXPECT_EQ(annuler->text(), "Annuler");
      annuler->click();
      break;
    }
    case Arret::kEchap:
      // A progress dialog shown and hidden before leaves no window active on the offscreen
      // platform, where a desktop gives the activation back to the window.
      QApplication::setActiveWindow(&fenetre);
      QTest::keyClick(&fenetre, Qt::Key_Escape);
      break;
    case Arret::kFermer:
      // the window waits for the work to stop before it closes
      EXPECT_FALSE(fenetre.close());
      break;
  }
}

// Waits for the build started by a click on the show button to end.
void AttendreConstruction(const TfmMainKolvo& f) {
  EXPECT_TRUE(QTest::qWaitFor([&f] { return !f.ConstructionEnCours(); }, 20000));
}

// The window with its dialogs answered, and its folders listed and images read from prepared
// records.
class TfmEssai : public TfmMainKolvo {
public:
  using TfmMainKolvo::PreparerSauvegarde;
  using TfmMainKolvo::TfmMainKolvo;
  // the reader reads the members below on the build's threads
  ~TfmEssai() override { ArreterTravaux(); }

  std::map<std::string, TEnrImage> images;  // by full path; an unknown file has no data
  // The listing of a folder, by its path, instead of its files; read on the listing's thread.
  std::map<std::string, std::vector<TEnrNCI>> listes;
  QString fichierChoisi;  // the save dialog's answer; empty: cancelled
  QString nomPropose;
  int filtrePropose = -1;
  QString pdf;  // the print dialog's answer; empty: cancelled
  QString fichierImpressionPropose;
  std::vector<QString> erreurs;
  bool lecteurReel = false;  // the program's readers instead of the records above
  // While set, each reading waits: a build that lasts as long as the test wants.
  std::atomic<bool> retenir = false;
  mutable std::atomic<int> lues = 0;
  // A recursive listing that walks until it is stopped, telling its progress.
  std::atomic<bool> listageSansFin = false;

protected:
  std::vector<TEnrNCI> Lister(const std::string& d, const TOptionsListe& options) const override {
    for (std::size_t k = 0; listageSansFin && !(options.arret && *options.arret) && k < 20000; ++k) {
      if (options.progression) options.progression(k, 2 * k);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto factice = listes.find(d);
    if (factice != listes.end()) return factice->second;
    return TfmMainKolvo::Lister(d, options);
  }
  QString DemanderFichierSauvegarde(const QString& nom, int filtre) override {
    nomPropose = nom;
    filtrePropose = filtre;
    return fichierChoisi;
  }
  bool DemanderImpression(QPrinter& imprimante) override {
    fichierImpressionPropose = imprimante.outputFileName();
    if (pdf.isEmpty()) return false;
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(pdf);
    imprimante.setPageSize(QPageSize(QPageSize::A4));
    return true;
  }
  void MontrerBoiteErreur(const QString& texte) override { erreurs.push_back(texte); }
  LecteurImage LecteurImages() const override {
    if (lecteurReel) return TfmMainKolvo::LecteurImages();
    // read on the worker threads: the map is only read during a build
    return [this](const std::string& chemin, TEnrImage& enr) {
      for (int attente = 0; retenir && attente < 20000; ++attente)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ++lues;
      const auto it = images.find(chemin);
      enr = it == images.end() ? TEnrImage{} : it->second;
      if (it == images.end()) enr.cOrientation = "1";
    };
  }
};

class RapportFenetre : public ::testing::Test {
protected:
  DossierTemporaire dossier;
  const std::string programme = dossier.CreerDossier("programme");
  // The folder of the made-up images, apart from the one of the saves, whose files the tests count.
  DossierTemporaire racinePhotos;
  const std::string photos = racinePhotos.CreerDossier("photos");
  std::unique_ptr<TfmEssai> f;
  std::vector<TEnrNCI> liste;
  std::vector<bool> cochees;

  void SetUp() override {
    dossier.Ecrire("programme/Kolvo.ini", "[GENERAL]\r\nnEtatFen_Main=0\r\nnWidth_Main=900\r\nnHeight_Main=700\r\n");
    f = std::make_unique<TfmEssai>(Q(programme), Q(programme + "Kolvo.ini"));
    f->show();
    // Échap reaches the window's shortcut only while the window is the active one
    QApplication::setActiveWindow(f.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
  }

  TEnrImage& Image(const std::string& nom, bool cochee = true) {
    liste.push_back(TEnrNCI{photos, nom});
    cochees.push_back(cochee);
    TEnrImage& enr = f->images[photos + nom];
    enr.cOrientation = "1";
    return enr;
  }
  // An image with both groups, that takes a block of six lines.
  void ImageComplete(const std::string& nom) {
    TEnrImage& enr = Image(nom);
    enr.bEXIF = true;
    enr.cAppareil = "Canon EOS";
    enr.cFocale = "50";
    enr.bIPTC = true;
    enr.cLegendeTitre = "Port de " + nom;
  }

  // The images above, as the listing of the photos folder selected in the tree.
  void Lister(bool recursif = false) {
    f->listes[photos] = liste;
    ListerDossier(*f, photos, recursif);
    auto* lb = Controle<QListWidget>(*f, "lbImages");
    for (int i = 0; i < lb->count(); ++i) {
      lb->item(i)->setCheckState(cochees[static_cast<std::size_t>(i)] ? Qt::Checked : Qt::Unchecked);
    }
  }
  void Afficher() {
    Controle<QToolButton>(*f, "btAfficherMetaDonnees")->click();
    AttendreConstruction(*f);
  }
  TVueRapport* Formate() const { return Controle<TVueRapport>(*f, "mmResFormate"); }
  TVueRapport* Brut() const { return Controle<TVueRapport>(*f, "mmResBrut"); }
  QListWidget* Liste() const { return Controle<QListWidget>(*f, "lbImages"); }
  void Onglet(int i) { Controle<QTabWidget>(*f, "pcResultat")->setCurrentIndex(i); }

  // The report that the command's builder gives for the same list, ticks and choices.
  TRapport Attendu(const std::string& separateur = "|", bool recursif = false) const {
    TChoixRapport choix;
    choix.items = f->ChoixCoches();
    choix.separateur = separateur;
    choix.dossierLu = photos;
    choix.lectureRecursive = recursif;
    return ConstruireRapport(liste, cochees, choix, [this](const std::string& chemin, TEnrImage& enr) {
      const auto it = f->images.find(chemin);
      enr = it == f->images.end() ? TEnrImage{} : it->second;
      if (it == f->images.end()) enr.cOrientation = "1";
    });
  }

  void CliquerImage(int i) {
    QListWidget* lb = Liste();
    lb->scrollToItem(lb->item(i));
    QTest::mouseClick(lb->viewport(), Qt::LeftButton, {}, lb->visualItemRect(lb->item(i)).center());
  }
};

std::vector<QString> Lignes(const TVueRapport& vue) {
  std::vector<QString> lignes;
  for (int i = 0; i < vue.NbLignes(); ++i) lignes.push_back(vue.Texte(i));
  return lignes;
}

std::vector<QString> LignesFormatees(const TRapport& r) {
  std::vector<QString> lignes;
  for (std::size_t i = 0; i < r.NbLignesFormatees(); ++i) lignes.push_back(Q(r.LigneFormatee(i).Texte()));
  return lignes;
}

std::vector<QString> LignesBrutes(const TRapport& r) {
  std::vector<QString> lignes;
  for (std::size_t i = 0; i < r.brut.NbLignes(); ++i) lignes.push_back(Q(LigneBrute(r, i)));
  return lignes;
}

// The whole line n selected, from its first character.
void AttendreLigneSelectionnee(const TVueRapport& vue, int n) {
  EXPECT_EQ(vue.Ancre(), (TPositionTexte{n, 0}));
  EXPECT_EQ(vue.Curseur(), (TPositionTexte{n, static_cast<int>(vue.Texte(n).size())}));
  EXPECT_EQ(vue.horizontalScrollBar()->value(), 0);
}

// Prints the view shown through the print button and waits for the last page.
void Imprimer(TfmEssai& f) {
  Controle<QToolButton>(f, "btImprimerRes")->click();
  EXPECT_TRUE(QTest::qWaitFor([&f] { return !f.ImpressionEnCours(); }, 60000));
}

// The text without white space, in compatibility form: the PDF may show "fi" as its ligature.
// Hyphens are left out too: pdftotext joins a word that a line breaks after its hyphen, and
// drops the hyphen.
std::string SansBlancs(const std::string& texte) {
  std::string sans;
  for (const char c : texte) {
    if (!std::isspace(static_cast<unsigned char>(c)) && c != '-') sans += c;
  }
  return QString::fromStdString(sans).normalized(QString::NormalizationForm_KC).toStdString();
}

// The text of a PDF in reading order, as poppler's pdftotext gives it, white space and the
// page numbers at the feet left out; the number of pages beside it.
std::pair<std::string, int> TexteImprime(const std::string& pdf) {
  const std::string txt = pdf + ".txt";
  if (std::system(("pdftotext -enc UTF-8 '" + pdf + "' '" + txt + "'").c_str()) != 0) {
    ADD_FAILURE() << "pdftotext (poppler-utils) absent ou en échec";
    return {};
  }
  const std::string texte = SansBlancs(LireFichier(txt));
  const std::regex pied("Page([0-9]+)/([0-9]+)");
  std::vector<std::pair<int, int>> pieds;
  for (auto it = std::sregex_iterator(texte.begin(), texte.end(), pied); it != std::sregex_iterator(); ++it) {
    pieds.emplace_back(std::stoi((*it)[1].str()), std::stoi((*it)[2].str()));
  }
  // every page numbered, in order, out of the same count
  for (std::size_t k = 0; k < pieds.size(); ++k) {
    EXPECT_EQ(pieds[k].first, static_cast<int>(k + 1));
    EXPECT_EQ(pieds[k].second, static_cast<int>(pieds.size()));
  }
  return {std::regex_replace(texte, pied, ""), static_cast<int>(pieds.size())};
}

}  // namespace

TEST_F(RapportFenetre, Construction_DeuxVuesCommeLaCommande_PositionsEtBoutons) {
  ImageComplete("a.jpg");
  Image("b.jpg").bEXIF = true;  // EXIF data without the ticked item: its heading alone
  Image("c.jpg");               // nothing read: not reported
  ImageComplete("d.jpg");
  ImageComplete("e.jpg");
  cochees.back() = false;  // unticked
  Lister();
  auto* lb = Controle<QListWidget>(*f, "lbChoixMD");
  for (int i = 0; i < lb->count(); ++i) lb->item(i)->setCheckState(i == 0 || i == 13 ? Qt::Checked : Qt::Unchecked);

  for (const char* nom : {"btCopierRes", "btSauvegarderRes", "btImprimerRes"}) {
    EXPECT_FALSE(Controle<QToolButton>(*f, nom)->isEnabled()) << nom;
  }
  Afficher();

  const TRapport attendu = Attendu();
  EXPECT_EQ(Lignes(*Formate()), LignesFormatees(attendu));
  EXPECT_EQ(Lignes(*Brut()), LignesBrutes(attendu));
  EXPECT_EQ(Formate()->Texte(0), Q("\"" + photos + "\" - 3 images"));
  EXPECT_EQ(Formate()->Texte(1), "");
  EXPECT_EQ(Formate()->Texte(2), "1) a.jpg :");
  EXPECT_EQ(Formate()->Texte(8), "2) b.jpg :");
  EXPECT_EQ(Formate()->Texte(9), "EXIF :");
  EXPECT_EQ(Formate()->Texte(10), "");
  EXPECT_EQ(Formate()->Texte(11), "3) d.jpg :");
  EXPECT_EQ(Brut()->Texte(0), "Chemin|Image|Appareil|Légende, titre|");
  EXPECT_EQ(Brut()->Texte(1), Q(photos + "|a.jpg|Canon EOS|Port de a.jpg|"));
  EXPECT_EQ(Brut()->Texte(2), Q(photos + "|b.jpg|||"));
  EXPECT_EQ(Brut()->NbLignes(), 4);

  // the positions, read through the jumps: the first image at line 2 and line 1
  const std::vector<std::pair<int, int>> positions = {{2, 1}, {8, 2}, {-1, -1}, {11, 3}, {-1, -1}};
  for (int i : {0, 1, 3}) {
    CliquerImage(i);
    AttendreLigneSelectionnee(*Formate(), positions[static_cast<std::size_t>(i)].first);
    AttendreLigneSelectionnee(*Brut(), positions[static_cast<std::size_t>(i)].second);
  }
  // an unreported image, then an unticked one: the selection collapses where it starts
  CliquerImage(2);
  EXPECT_TRUE(Formate()->SelectionVide());
  EXPECT_EQ(Formate()->Curseur(), (TPositionTexte{11, 0}));
  EXPECT_EQ(Brut()->Curseur(), (TPositionTexte{3, 0}));
  CliquerImage(4);
  EXPECT_TRUE(Brut()->SelectionVide());
  EXPECT_EQ(Formate()->Curseur(), (TPositionTexte{11, 0}));

  for (const char* nom : {"btCopierRes", "btSauvegarderRes", "btImprimerRes", "btAfficherMetaDonnees"}) {
    EXPECT_TRUE(Controle<QToolButton>(*f, nom)->isEnabled()) << nom;
  }
  const auto* gg = Controle<QProgressBar>(*f, "ggAfficherMetaDonnees");
  EXPECT_FALSE(gg->isVisible());
  EXPECT_EQ(gg->maximum(), 100);
  EXPECT_FALSE(QApplication::overrideCursor());
}

// The title's count and "..." and the header's separator come from the window's state.
TEST_F(RapportFenetre, Construction_TitreEtSeparateur) {
  struct Cas {
    int nbImages;
    bool recursif;
    const char* separateur;
    std::string titre;
    const char* entete;
  };
  const Cas cas[] = {
      {1, false, "|", "\"" + photos + "\" - 1 image", "Chemin|Image|Appareil|"},
      {2, true, ";", "\"" + photos + "...\" - 2 images", "Chemin;Image;Appareil;"},
      {1, true, "", "\"" + photos + "...\" - 1 image", "CheminImageAppareil"},
  };
  auto* lb = Controle<QListWidget>(*f, "lbChoixMD");
  for (int i = 0; i < lb->count(); ++i) lb->item(i)->setCheckState(i == 0 ? Qt::Checked : Qt::Unchecked);
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.titre);
    liste.clear();
    cochees.clear();
    for (int i = 0; i < c.nbImages; ++i) ImageComplete("i" + std::to_string(i) + ".jpg");
    Lister(c.recursif);
    Controle<QComboBox>(*f, "cbSeparateur")->setEditText(QString::fromUtf8(c.separateur));
    Afficher();
    EXPECT_EQ(Formate()->Texte(0), Q(c.titre));
    EXPECT_EQ(Brut()->Texte(0), QString::fromUtf8(c.entete));
    EXPECT_EQ(Lignes(*Brut()), LignesBrutes(Attendu(c.separateur, c.recursif)));
  }
}

// A build that reports no image (its folder removed meanwhile, its files gone, or no data of
// the groups chosen) leaves nothing to copy, save or print: the actions are off, and both
// views say why. The next report with an image takes the word away.
TEST_F(RapportFenetre, AucuneImageRapportee_ActionsEteintesEtRaisonDite) {
  // beside the photos, whose folder the tree reads when it is first selected
  const std::string parti = racinePhotos.CreerDossier("parti");
  const std::string reel = racinePhotos.CreerDossier("reel");
  racinePhotos.Ecrire("reel/sans.jpg", "pas une image");
  struct Cas {
    std::string dossierLu;
    std::string nom;
    std::string raison;
  };
  const Cas cas[] = {
      {parti, "a.jpg", "Aucune image : le dossier « " + parti + " » n'existe plus."},
      {reel, "partie.jpg", "Aucune image : les images cochées n'existent plus."},
      {reel, "sans.jpg", "Aucune des images cochées n'a de données EXIF ou IPTC parmi les méta-données choisies."},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    f->listes[c.dossierLu] = {TEnrNCI{c.dossierLu, c.nom}};
    ListerDossier(*f, c.dossierLu, false);
    // the folder removed between its listing and the click
    if (c.dossierLu == parti) std::filesystem::remove(parti);
    Afficher();
    EXPECT_EQ(Formate()->NbLignes(), 0);
    EXPECT_EQ(Brut()->NbLignes(), 1);
    for (const char* bouton : {"btCopierRes", "btSauvegarderRes", "btImprimerRes"}) {
      EXPECT_FALSE(Controle<QToolButton>(*f, bouton)->isEnabled()) << bouton;
    }
    EXPECT_EQ(Formate()->Avis(), Q(c.raison));
    EXPECT_EQ(Brut()->Avis(), Q(c.raison));
    CliquerImage(0);
    EXPECT_TRUE(Brut()->SelectionVide());
  }
  ImageComplete("b.jpg");
  Lister();
  Afficher();
  EXPECT_TRUE(Formate()->Avis().isEmpty());
  for (const char* bouton : {"btCopierRes", "btSauvegarderRes", "btImprimerRes"}) {
    EXPECT_TRUE(Controle<QToolButton>(*f, bouton)->isEnabled()) << bouton;
  }
}

TEST_F(RapportFenetre, VueFormatee_StylesDessines) {
  ImageComplete("a.jpg");
  f->images[photos + "a.jpg"].cDiaphragme = "5,6";
  Lister();
  Afficher();
  const TDessinRapport* d = Formate()->Dessin();
  ASSERT_NE(d, nullptr);
  const double pixelsParPoint = Formate()->viewport()->logicalDpiX() / 72.0;
  struct Run {
    int ligne;
    int run;
    std::string texte;
    int points;
    bool gras;
    bool souligne;
    QColor couleur;
    int retraitPoints;
  };
  const Run attendus[] = {
      {0, 0, "\"" + photos + "\" - 1 image", 12, true, false, QColor(0, 0, 255), 0},
      {2, 0, "1) a.jpg :", 10, true, false, QColor(), 0},
      {3, 0, "EXIF :", 8, true, false, QColor(), 8},
      {4, 0, "Appareil :", 8, false, true, QColor(), 16},
      {4, 1, " Canon EOS ", 8, false, false, QColor(), 16},
      {6, 1, " f/5,6 ", 8, false, false, QColor(), 16},
      {8, 0, "IPTC :", 8, true, false, QColor(), 8},
  };
  for (const Run& a : attendus) {
    SCOPED_TRACE(a.texte);
    const std::vector<TRunDessine> runs = d->Runs(a.ligne);
    ASSERT_GT(runs.size(), static_cast<std::size_t>(a.run));
    const TRunDessine& r = runs[static_cast<std::size_t>(a.run)];
    EXPECT_EQ(r.texte, Q(a.texte));
    EXPECT_EQ(r.police.pointSize(), a.points);
    EXPECT_EQ(r.police.bold(), a.gras);
    EXPECT_EQ(r.police.underline(), a.souligne);
    EXPECT_FALSE(r.police.italic());
    EXPECT_EQ(r.couleur, a.couleur);
    EXPECT_EQ(d->Retrait(a.ligne), std::lround(a.retraitPoints * pixelsParPoint));
    if (a.run == 0) {
      EXPECT_EQ(r.x, d->Retrait(a.ligne));
    }
  }
  // a larger size takes a taller line
  EXPECT_GT(d->Hauteur(0), d->Hauteur(2));
  EXPECT_GT(d->Hauteur(2), d->Hauteur(3));
  // the raw view: one plain run in the view's font
  const std::vector<TRunDessine> brut = Brut()->Dessin()->Runs(1);
  ASSERT_EQ(brut.size(), 1u);
  EXPECT_FALSE(brut[0].police.bold());
  EXPECT_EQ(brut[0].x, 0);
}

TEST_F(RapportFenetre, Navigation_ClicEtClavier_LigneEnHautALaGauche) {
  for (int i = 0; i < 60; ++i) ImageComplete("img" + std::to_string(100 + i) + ".jpg");
  Lister();
  Afficher();
  // both views at their top after a build
  EXPECT_EQ(Formate()->PremiereLigneVisible(), 0);
  EXPECT_EQ(Brut()->PremiereLigneVisible(), 0);

  Formate()->horizontalScrollBar()->setValue(Formate()->horizontalScrollBar()->maximum());
  CliquerImage(20);
  // a block is the numbered line, two headings, four items (the orientation is always
  // there) and the empty line
  EXPECT_EQ(Formate()->PremiereLigneVisible(), 2 + 20 * 8);
  AttendreLigneSelectionnee(*Formate(), 2 + 20 * 8);
  EXPECT_EQ(Formate()->Texte(2 + 20 * 8), "21) img120.jpg :");
  EXPECT_TRUE(Brut()->Texte(21).startsWith(Q(photos + "|img12"))) << Brut()->Texte(21).toStdString();
  AttendreLigneSelectionnee(*Brut(), 21);

  // the keyboard moves the current item, and the views follow
  Liste()->setFocus();
  QTest::keyClick(Liste(), Qt::Key_Down);
  EXPECT_EQ(Liste()->currentRow(), 21);
  EXPECT_EQ(Formate()->PremiereLigneVisible(), 2 + 21 * 8);
  AttendreLigneSelectionnee(*Brut(), 22);

  // the last image: as near the top as the view scrolls
  QTest::keyClick(Liste(), Qt::Key_End);
  AttendreLigneSelectionnee(*Formate(), 2 + 59 * 8);
  EXPECT_EQ(Formate()->verticalScrollBar()->value(), Formate()->verticalScrollBar()->maximum());
  EXPECT_LE(Formate()->PremiereLigneVisible(), 2 + 59 * 8);

  // a new listing: the views stay, the list no longer jumps
  Lister();
  const TPositionTexte avant = Formate()->Curseur();
  const int haut = Formate()->verticalScrollBar()->value();
  CliquerImage(3);
  QTest::keyClick(Liste(), Qt::Key_Down);
  EXPECT_EQ(Formate()->Curseur(), avant);
  EXPECT_EQ(Formate()->verticalScrollBar()->value(), haut);
  EXPECT_EQ(Formate()->NbLignes(), 2 + 60 * 8 - 1);
}

TEST_F(RapportFenetre, OngletChange_RaccourciDuResultatSurLaVueMontree) {
  auto* st = Controle<QLabel>(*f, "stResultat");
  EXPECT_EQ(st->buddy(), Formate());
  Onglet(1);
  EXPECT_EQ(st->buddy(), Brut());
  Onglet(0);
  EXPECT_EQ(st->buddy(), Formate());
}

// A recursive listing runs on a worker thread with a progress dialog; "Annuler", Échap or a
// close stop it and leave the former list, the controls back.
TEST_F(RapportFenetre, ListageRecursifLong_ArreteParAnnulerEchapOuFermeture) {
  for (int i = 0; i < 3; ++i) ImageComplete("img" + std::to_string(i) + ".jpg");
  Lister();
  auto* recursif = Controle<QToolButton>(*f, "btLectRecurs");
  auto* explorer = Controle<QToolButton>(*f, "btExplorer");
  recursif->click();
  ASSERT_TRUE(recursif->isChecked());
  f->listageSansFin = true;
  for (const Arret arret : {Arret::kAnnuler, Arret::kEchap, Arret::kFermer}) {
    SCOPED_TRACE(static_cast<int>(arret));
    explorer->click();
    ASSERT_TRUE(f->ListageEnCours());
    auto* dialogue = f->findChild<QProgressDialog*>(QStringLiteral("dlgListage"));
    ASSERT_NE(dialogue, nullptr);
    EXPECT_FALSE(Controle<QWidget>(*f, "tvDossiers")->isEnabled());
    EXPECT_FALSE(Controle<QWidget>(*f, "btAfficherMetaDonnees")->isEnabled());
    // the window answers and the dialog follows the walk
    EXPECT_TRUE(QTest::qWaitFor([dialogue] { return dialogue->labelText().contains("dossier(s)"); }, 5000));
    EXPECT_TRUE(dialogue->labelText().startsWith("Lecture des dossiers…"));
    Arreter(*f, *dialogue, arret);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !f->ListageEnCours(); }, 5000));
    EXPECT_EQ(Liste()->count(), 3);
    if (arret == Arret::kFermer) {
      EXPECT_TRUE(QTest::qWaitFor([this] { return !f->isVisible(); }, 5000));
    } else {
      EXPECT_TRUE(Controle<QWidget>(*f, "tvDossiers")->isEnabled());
      EXPECT_TRUE(Controle<QWidget>(*f, "btAfficherMetaDonnees")->isEnabled());
    }
  }
  // not stopped, the walk gives its list: the folder itself holds no image
  f->show();
  f->listageSansFin = false;
  f->listes.clear();
  explorer->click();
  EXPECT_TRUE(QTest::qWaitFor([this] { return !f->ListageEnCours(); }, 5000));
  EXPECT_EQ(Liste()->count(), 0);
}

// ---- a build runs off the window's thread: what would change its inputs waits or is refused

namespace {

// A drop of a folder from a file manager, as the window receives it.
bool Deposer(QWidget* cible, const std::string& dossier) {
  QMimeData donnees;
  donnees.setUrls({QUrl::fromLocalFile(Q(dossier))});
  QDragEnterEvent entree(QPoint(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(cible, &entree);
  QDropEvent depot(QPointF(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(cible, &depot);
  return entree.isAccepted() || depot.isAccepted();
}

}  // namespace

// A drop and the delayed click of Explorer's accelerator, both while the images are being
// read: the build keeps the list it started with, the drop is refused, and the listing
// asked by Explorer happens once the report is shown.
TEST_F(RapportFenetre, DepotEtExplorerPendantLaConstruction_ListeGardeePuisListage) {
  for (int i = 0; i < 300; ++i) ImageComplete("img" + std::to_string(i) + ".jpg");
  Lister();
  // a folder that the tree already shows, with one image
  const std::string ailleurs = dossier.Dossier();
  dossier.Ecrire("x.jpg", "pas une image");
  auto* explorer = Controle<QToolButton>(*f, "btExplorer");
  f->retenir = true;
  // the accelerator's click lands a moment later, when the build has begun
  explorer->animateClick();
  Controle<QToolButton>(*f, "btAfficherMetaDonnees")->click();
  // the folder listed again holds no image itself
  f->listes.clear();
  ASSERT_TRUE(f->ConstructionEnCours());
  for (const char* nom : {"tvDossiers", "lbImages", "btExplorer", "btLectRecurs", "btImgsToutes", "lbChoixMD",
                          "btMDEXIFToutes", "btMDIPTCAucune", "cbSeparateur"}) {
    EXPECT_FALSE(Controle<QWidget>(*f, nom)->isEnabled()) << nom;
  }
  QTest::qWait(300);
  EXPECT_FALSE(Deposer(f.get(), ailleurs));
  EXPECT_FALSE(Deposer(Controle<QWidget>(*f, "cbSeparateur"), ailleurs));
  EXPECT_TRUE(f->ConstructionEnCours());
  EXPECT_EQ(Liste()->count(), 300);

  f->retenir = false;
  AttendreConstruction(*f);
  // the report of the list the build started with, whole
  EXPECT_EQ(Brut()->NbLignes(), 301);
  EXPECT_EQ(Lignes(*Brut()), LignesBrutes(Attendu()));
  // then the listing that Explorer asked for, of the folder selected in the tree; the drop
  // selected nothing
  EXPECT_EQ(Liste()->count(), 0);
  EXPECT_EQ(f->NbImagesCochees(), 0);
  EXPECT_TRUE(explorer->isEnabled());
  EXPECT_FALSE(QApplication::overrideCursor());
  // the drop is taken again once the build is over
  EXPECT_TRUE(Deposer(f.get(), ailleurs));
  EXPECT_EQ(f->findChild<TFolderTreeView*>(QStringLiteral("tvDossiers"))->GetSelectedPath(), ailleurs);
  EXPECT_EQ(Liste()->count(), 1);
}

// Échap stops a build: no partial report, the former one gone with its actions, the
// controls back; the next build runs whole.
TEST_F(RapportFenetre, EchapPendantLaConstruction_RienNestMontre) {
  for (int i = 0; i < 400; ++i) ImageComplete("img" + std::to_string(i) + ".jpg");
  Lister();
  Afficher();
  ASSERT_GT(Formate()->NbLignes(), 0);
  Liste()->setFocus();

  f->retenir = true;
  Controle<QToolButton>(*f, "btAfficherMetaDonnees")->click();
  ASSERT_TRUE(f->ConstructionEnCours());
  QTest::keyClick(f.get(), Qt::Key_Escape);
  f->retenir = false;
  AttendreConstruction(*f);
  EXPECT_LT(f->lues, 400 + 300);
  EXPECT_EQ(Formate()->NbLignes(), 0);
  EXPECT_EQ(Brut()->NbLignes(), 0);
  for (const char* nom : {"btCopierRes", "btSauvegarderRes", "btImprimerRes"}) {
    EXPECT_FALSE(Controle<QToolButton>(*f, nom)->isEnabled()) << nom;
  }
  EXPECT_FALSE(Controle<QProgressBar>(*f, "ggAfficherMetaDonnees")->isVisible());
  EXPECT_TRUE(Controle<QToolButton>(*f, "btAfficherMetaDonnees")->isEnabled());
  EXPECT_TRUE(Liste()->isEnabled());
  EXPECT_TRUE(Liste()->hasFocus());
  EXPECT_FALSE(QApplication::overrideCursor());
  // the list no longer jumps into a report that is not there
  CliquerImage(3);
  EXPECT_EQ(Formate()->Curseur(), (TPositionTexte{}));

  // Échap outside a build leaves the next one alone
  QTest::keyClick(f.get(), Qt::Key_Escape);
  Afficher();
  EXPECT_EQ(Lignes(*Brut()), LignesBrutes(Attendu()));
}

// A close asked during a build stops it; the window goes once the build has stopped, and
// its settings are written as at any close.
TEST_F(RapportFenetre, FermeturePendantLaConstruction_FenetreFermeeReglagesEcrits) {
  for (int i = 0; i < 400; ++i) ImageComplete("img" + std::to_string(i) + ".jpg");
  Lister();
  Controle<QComboBox>(*f, "cbSeparateur")->setEditText(";");
  f->retenir = true;
  Controle<QToolButton>(*f, "btAfficherMetaDonnees")->click();
  EXPECT_FALSE(f->close());
  EXPECT_TRUE(f->isVisible());
  f->retenir = false;
  EXPECT_TRUE(QTest::qWaitFor([this] { return !f->isVisible(); }, 20000));
  EXPECT_FALSE(f->ConstructionEnCours());
  EXPECT_EQ(Formate()->NbLignes(), 0);
  EXPECT_LT(f->lues, 400);
  f.reset();
  const std::string ini = LireFichier(programme + "Kolvo.ini");
  EXPECT_NE(ini.find("cSeparateur=;"), std::string::npos) << ini;
  EXPECT_NE(ini.find("nMasqueChoixMD="), std::string::npos) << ini;
}

TEST_F(RapportFenetre, Copie_VueEntiereEnTexteRtfHtml_SelectionRendue) {
  ImageComplete("a.jpg");
  ImageComplete("b&<c>.jpg");
  Lister();
  Afficher();
  // a selection made backwards, from the end of line 4 to the middle of line 2
  Formate()->FixerSelection({4, 5}, {2, 3});
  Controle<QToolButton>(*f, "btCopierRes")->click();
  EXPECT_EQ(Formate()->Ancre(), (TPositionTexte{4, 5}));
  EXPECT_EQ(Formate()->Curseur(), (TPositionTexte{2, 3}));

  const QMimeData* donnees = QApplication::clipboard()->mimeData();
  ASSERT_NE(donnees, nullptr);
  QString texte;
  const std::vector<QString> lignes = Lignes(*Formate());
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    // each line with its indent, as tabs
    texte += QString(NiveauRetrait(Formate()->Rapport()->LigneFormatee(i).retraitPoints), QLatin1Char('\t'));
    texte += lignes[i] + QLatin1Char('\n');
  }
  EXPECT_EQ(donnees->text(), texte);
  for (const char* type : {"text/rtf", "application/rtf"}) {
    const QByteArray rtf = donnees->data(QString::fromLatin1(type));
    const lire_rtf::Document doc = lire_rtf::LireRTF(rtf.toStdString());
    EXPECT_TRUE(doc.groupesEquilibres) << type;
    std::vector<QString> paragraphes;
    for (const auto& p : doc.paragraphes) paragraphes.push_back(Q(p.Texte()));
    EXPECT_EQ(paragraphes, Lignes(*Formate())) << type;
  }
  ASSERT_TRUE(donnees->hasHtml());
  EXPECT_TRUE(donnees->html().contains("b&amp;&lt;c&gt;.jpg"));
  EXPECT_FALSE(donnees->html().contains("<c>"));

  // the raw view: plain text alone, what the command writes
  Onglet(1);
  Brut()->FixerSelection({1, 2}, {1, 4});
  Controle<QToolButton>(*f, "btCopierRes")->click();
  std::ostringstream attendu;
  EcrireTexte(attendu, *Brut()->Rapport());
  EXPECT_EQ(QApplication::clipboard()->mimeData()->text(), Q(attendu.str()));
  EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasFormat("text/rtf"));
  EXPECT_EQ(Brut()->Ancre(), (TPositionTexte{1, 2}));
  EXPECT_EQ(Brut()->Curseur(), (TPositionTexte{1, 4}));
}

TEST_F(RapportFenetre, Sauvegarde_NomFiltreEtFormatParLaVue) {
  ImageComplete("a.jpg");
  Lister();
  Afficher();
  std::ostringstream texte;
  EcrireTexte(texte, *Brut()->Rapport());
  std::ostringstream rtf;
  EcrireRTF(rtf, *Formate()->Rapport());

  struct Cas {
    int onglet;
    const char* fichier;
    const char* nom;
    int filtre;
    const std::string* contenu;
  };
  const Cas cas[] = {
      {0, "r.rtf", "Méta-données.rtf", 0, nullptr},
      {0, "r-formate.txt", "Méta-données.rtf", 0, nullptr},  // still RTF under the text extension
      {1, "r.txt", "Méta-données.txt", 1, nullptr},
      {1, "r-brut.rtf", "Méta-données.txt", 1, nullptr},  // still text under the RTF extension
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.fichier);
    Onglet(c.onglet);
    f->fichierChoisi = Q(dossier.Dossier() + c.fichier);
    Controle<QToolButton>(*f, "btSauvegarderRes")->click();
    EXPECT_EQ(f->nomPropose, QString::fromUtf8(c.nom));
    EXPECT_EQ(f->filtrePropose, c.filtre);
    EXPECT_EQ(LireFichier(dossier.Dossier() + c.fichier), c.onglet == 0 ? rtf.str() : texte.str());
  }
  EXPECT_TRUE(f->erreurs.empty());
  // the dialog itself: the name, the type by the tab, and the folder of the last save
  const std::string autre = dossier.CreerDossier("autre");
  f->fichierChoisi = Q(autre + "x.txt");
  Controle<QToolButton>(*f, "btSauvegarderRes")->click();
  for (const int onglet : {0, 1}) {
    QFileDialog* sd = f->PreparerSauvegarde(onglet == 0 ? "Méta-données.rtf" : "Méta-données.txt", onglet);
    EXPECT_EQ(sd->windowTitle(), "Sauvegarde du résultat");
    EXPECT_EQ(QFileInfo(sd->directory().absolutePath() + "/"), QFileInfo(Q(autre)));
    EXPECT_EQ(sd->selectedNameFilter(), onglet == 0 ? "Format texte enrichi (*.rtf)" : "Format texte (*.txt)");
    EXPECT_EQ(QFileInfo(sd->selectedFiles().value(0)).fileName(),
              onglet == 0 ? "Méta-données.rtf" : "Méta-données.txt");
  }
  std::filesystem::remove_all(autre);
  // cancelled: nothing written
  f->fichierChoisi.clear();
  Controle<QToolButton>(*f, "btSauvegarderRes")->click();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dossier.Chemin()), {}), 5);
}

TEST_F(RapportFenetre, SauvegardeRatee_AncienFichierEntierEtErreurMontree) {
  ImageComplete("a.jpg");
  Lister();
  Afficher();
  // a folder in place of the file: the rename over it fails
  const std::string cible = dossier.CreerDossier("cible.rtf");
  dossier.Ecrire("cible.rtf/garde", "ancien");
  f->fichierChoisi = Q(cible.substr(0, cible.size() - 1));
  Controle<QToolButton>(*f, "btSauvegarderRes")->click();
  ASSERT_EQ(f->erreurs.size(), 1u);
  EXPECT_FALSE(f->erreurs[0].isEmpty());
  EXPECT_EQ(LireFichier(cible + "garde"), "ancien");
  // a folder that does not exist: the system's own text
  f->fichierChoisi = Q(dossier.Dossier() + "absent/r.rtf");
  Controle<QToolButton>(*f, "btSauvegarderRes")->click();
  ASSERT_EQ(f->erreurs.size(), 2u);
  EXPECT_EQ(f->erreurs[1], TexteErreur(std::make_error_code(std::errc::no_such_file_or_directory)));
  // a read-only file: refused, even for a user whom the system would let write
  const std::string protege = dossier.Ecrire("protege.txt", "ancien\n");
  std::filesystem::permissions(protege, std::filesystem::perms::owner_read);
  Onglet(1);
  f->fichierChoisi = Q(protege);
  Controle<QToolButton>(*f, "btSauvegarderRes")->click();
  ASSERT_EQ(f->erreurs.size(), 3u);
  EXPECT_FALSE(f->erreurs[2].isEmpty());
  EXPECT_EQ(LireFichier(protege), "ancien\n");
  // nothing else changed
  EXPECT_EQ(Formate()->Texte(2), "1) a.jpg :");
  // leftovers: no temporary file beside the targets
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dossier.Chemin()), {}), 3);
}

// Each view printed whole: every character of it on paper, the formatted view's styles
// kept, a value too long for the width wrapped rather than cut, the pages numbered.
TEST_F(RapportFenetre, Impression_ToutLeTexteSurLesPagesNumerotees) {
  for (int i = 0; i < 40; ++i) ImageComplete("img" + std::to_string(i) + ".jpg");
  // a caption far wider than a page, with and without blanks
  f->images[photos + "img3.jpg"].cLegendeTitre = std::string(700, 'x') + " fin";
  f->images[photos + "img5.jpg"].cMotsCles = "mot " + std::string(60, 'y') + " " + std::string(90, 'z');
  Lister();
  Afficher();
  for (const int onglet : {0, 1}) {
    SCOPED_TRACE(onglet);
    Onglet(onglet);
    const TVueRapport* vue = onglet == 0 ? Formate() : Brut();
    const std::string pdf = dossier.Dossier() + "r" + std::to_string(onglet) + ".pdf";
    // the second over a file that was there
    if (onglet == 1) dossier.Ecrire("r1.pdf", "ancien");
    f->pdf = Q(pdf);
    Imprimer(*f);
    // the report's name, in the folder of the run's last print
    EXPECT_EQ(f->fichierImpressionPropose,
              (onglet == 0 ? QDir::homePath() + "/" : Q(dossier.Dossier())) + QStringLiteral("Méta-données.pdf"));
    EXPECT_TRUE(Controle<QToolButton>(*f, "btImprimerRes")->isEnabled());
    const auto [texte, pages] = TexteImprime(pdf);
    std::string attendu;
    for (const QString& ligne : Lignes(*vue)) attendu += SansBlancs(ligne.toStdString());
    EXPECT_EQ(texte, attendu);
    EXPECT_GE(pages, onglet == 0 ? 4 : 1);
  }

  // cancelled in the dialog: nothing printed
  f->pdf.clear();
  Controle<QToolButton>(*f, "btImprimerRes")->click();
  EXPECT_FALSE(f->ImpressionEnCours());
}

// A print of many pages runs from the event loop with a progress dialog; "Annuler", Échap
// or a close stop it, and no half-written file is left.
TEST_F(RapportFenetre, ImpressionLongue_AnnuleeParLeDialogueEchapOuFermeture) {
  for (int i = 0; i < 1500; ++i) ImageComplete("img" + std::to_string(i) + ".jpg");
  Lister();
  Afficher();
  for (const Arret arret : {Arret::kAnnuler, Arret::kEchap, Arret::kFermer}) {
    SCOPED_TRACE(static_cast<int>(arret));
    const std::string pdf = dossier.Dossier() + "long.pdf";
    f->pdf = Q(pdf);
    Controle<QToolButton>(*f, "btImprimerRes")->click();
    ASSERT_TRUE(f->ImpressionEnCours());
    auto* dialogue = f->findChild<QProgressDialog*>(QStringLiteral("dlgImpression"));
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->labelText(), "Impression…");
    EXPECT_FALSE(Controle<QToolButton>(*f, "btImprimerRes")->isEnabled());
    // a few slices: the window answers meanwhile
    QTest::qWait(120);
    EXPECT_TRUE(f->ImpressionEnCours());
    Arreter(*f, *dialogue, arret);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !f->ImpressionEnCours(); }, 5000));
    EXPECT_FALSE(std::filesystem::exists(pdf)) << LireFichier(pdf).size();
    if (arret == Arret::kFermer) {
      EXPECT_TRUE(QTest::qWaitFor([this] { return !f->isVisible(); }, 5000));
    } else {
      EXPECT_TRUE(Controle<QToolButton>(*f, "btImprimerRes")->isEnabled());
      EXPECT_EQ(Formate()->NbLignes(), 2 + 1500 * 8 - 1);
    }
  }
}

// A folder's list replaced by another's costs what the new one holds, whatever the old one
// held: the rows that the list's model announces as removed, inserted or changed are those
// of the new list at most, and it starts afresh at most once.
TEST_F(RapportFenetre, ListeRemplacee_TravailSelonLaNouvelleListeSeule) {
  const struct {
    int avant;
    int apres;
  } cas[] = {{200'000, 10}, {200'000, 0}, {10, 200'000}};
  const std::string dossiers[] = {racinePhotos.CreerDossier("avant"), racinePhotos.CreerDossier("apres")};
  QListWidget* lb = Liste();
  int lignes = 0;
  int remises = 0;
  const auto compter = [&lignes](const QModelIndex&, int premiere, int derniere) { lignes += derniere - premiere + 1; };
  QAbstractItemModel* modele = lb->model();
  QObject::connect(modele, &QAbstractItemModel::rowsAboutToBeRemoved, compter);
  QObject::connect(modele, &QAbstractItemModel::rowsAboutToBeInserted, compter);
  QObject::connect(
      modele, &QAbstractItemModel::dataChanged,
      [&lignes](const QModelIndex& debut, const QModelIndex& fin) { lignes += fin.row() - debut.row() + 1; });
  QObject::connect(modele, &QAbstractItemModel::modelAboutToBeReset, [&remises] { ++remises; });
  QObject::connect(modele, &QAbstractItemModel::layoutAboutToBeChanged, [&remises] { ++remises; });
  for (const auto& c : cas) {
    SCOPED_TRACE(std::to_string(c.avant) + " -> " + std::to_string(c.apres));
    for (int k = 0; k < 2; ++k) {
      std::vector<TEnrNCI>& images = f->listes[dossiers[k]];
      images.clear();
      for (int i = 0; i < (k == 0 ? c.avant : c.apres); ++i)
        images.push_back(TEnrNCI{dossiers[k], "IMG_" + std::to_string(i) + ".JPG"});
    }
    ListerDossier(*f, dossiers[0], false);
    ASSERT_EQ(lb->count(), c.avant);
    lignes = 0;
    remises = 0;
    ListerDossier(*f, dossiers[1], false);
    EXPECT_LE(lignes, c.apres);
    EXPECT_LE(remises, 1);
    ASSERT_EQ(lb->count(), c.apres);
    if (c.apres > 0) {
      EXPECT_EQ(lb->item(c.apres - 1)->text(), Q("IMG_" + std::to_string(c.apres - 1) + ".JPG"));
    }
    EXPECT_EQ(f->NbImagesCochees(), c.apres);
    EXPECT_EQ(Controle<QLabel>(*f, "stImages")->text(), QString::number(c.apres) + " &Image(s)");
  }
}

// A print stopped over a file that was there leaves it as it was, byte for byte, and nothing
// beside it.
TEST_F(RapportFenetre, ImpressionArreteeSurUnFichierExistant_LeLaisseTelQuel) {
  for (int i = 0; i < 1500; ++i) ImageComplete("img" + std::to_string(i) + ".jpg");
  Lister();
  Afficher();
  const std::string sortie = dossier.CreerDossier("sortie");
  std::string ancien = "%PDF-1.4\n";
  for (int i = 0; i < 26434; ++i) ancien += static_cast<char>(i * 7 % 256);
  for (const Arret arret : {Arret::kAnnuler, Arret::kEchap}) {
    SCOPED_TRACE(static_cast<int>(arret));
    const std::string pdf = dossier.Ecrire("sortie/keep.pdf", ancien);
    f->pdf = Q(pdf);
    Controle<QToolButton>(*f, "btImprimerRes")->click();
    ASSERT_TRUE(f->ImpressionEnCours());
    auto* dialogue = f->findChild<QProgressDialog*>(QStringLiteral("dlgImpression"));
    ASSERT_NE(dialogue, nullptr);
    QTest::qWait(120);
    Arreter(*f, *dialogue, arret);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !f->ImpressionEnCours(); }, 5000));
    EXPECT_EQ(LireFichier(pdf), ancien);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sortie), {}), 1);
    EXPECT_TRUE(f->erreurs.empty());
  }
}

// The real camera samples, listed by the window itself and read by the program's readers:
// the window shows what the command's builder gives, and each image jumps to its lines.
TEST(RapportCorpus, FenetreCommeLaCommande_EtSautsVersChaqueImage) {
  if (!CorpusPresent()) GTEST_SKIP() << "no corpus beside the project";
  DossierTemporaire dossier;
  const std::string corpus = std::filesystem::canonical(DossierCorpus()).string() + "/";
  dossier.Ecrire("Kolvo.ini", "[GENERAL]\r\ncDossier=" + corpus + "\r\nnEtatFen_Main=0\r\n");
  TfmEssai f(Q(dossier.Dossier()), Q(dossier.Dossier() + "Kolvo.ini"));
  f.show();
  auto* lb = Controle<QListWidget>(f, "lbImages");
  ASSERT_GT(lb->count(), 0);
  f.lecteurReel = true;
  Controle<QToolButton>(f, "btAfficherMetaDonnees")->click();
  AttendreConstruction(f);

  TChoixRapport choix;
  choix.items = f.ChoixCoches();
  choix.separateur = "|";
  choix.dossierLu = corpus;
  const std::vector<TEnrNCI> images = ListerImages(corpus, TOptionsListe());
  const TRapport attendu =
      ConstruireRapport(images, std::vector<bool>(images.size(), true), choix, LecteurMetadonnees(ReglagesSysteme()));
  const auto* formate = Controle<TVueRapport>(f, "mmResFormate");
  const auto* brut = Controle<TVueRapport>(f, "mmResBrut");
  EXPECT_EQ(Lignes(*formate), LignesFormatees(attendu));
  EXPECT_EQ(Lignes(*brut), LignesBrutes(attendu));
  for (int i = 0; i < lb->count(); ++i) {
    lb->setCurrentRow(i);
    const TEnrPositions& p = attendu.positions[static_cast<std::size_t>(i)];
    if (p.LigneFormate < 0) {
      EXPECT_TRUE(formate->SelectionVide()) << i;
      continue;
    }
    EXPECT_EQ(formate->SelectionDebut(), (TPositionTexte{p.LigneFormate, 0})) << i;
    EXPECT_EQ(brut->SelectionDebut(), (TPositionTexte{p.LigneBrut, 0})) << i;
    EXPECT_TRUE(
        formate->Texte(p.LigneFormate).endsWith(QString::fromUtf8(images[static_cast<std::size_t>(i)].Nom) + " :"));
  }
}

// The raw view of the real samples printed on A4: every character that kolvo-report -f text
// writes for them reaches the paper, the columns beyond the page's width included.
TEST(RapportCorpus, VueBruteImprimee_ChaqueCaractereDeLaCommande) {
  if (!CorpusPresent()) GTEST_SKIP() << "no corpus beside the project";
  DossierTemporaire dossier;
  const std::string corpus = std::filesystem::canonical(DossierCorpus()).string() + "/";
  dossier.Ecrire("Kolvo.ini", "[GENERAL]\r\ncDossier=" + corpus + "\r\nnEtatFen_Main=0\r\n");
  TfmEssai f(Q(dossier.Dossier()), Q(dossier.Dossier() + "Kolvo.ini"));
  f.show();
  f.lecteurReel = true;
  Controle<QToolButton>(f, "btAfficherMetaDonnees")->click();
  AttendreConstruction(f);
  Controle<QTabWidget>(f, "pcResultat")->setCurrentIndex(1);
  f.pdf = Q(dossier.Dossier() + "brut.pdf");
  Imprimer(f);

  TChoixRapport choix;
  choix.items.set();
  choix.separateur = "|";
  choix.dossierLu = corpus;
  const std::vector<TEnrNCI> images = ListerImages(corpus, TOptionsListe());
  std::ostringstream commande;
  EcrireTexte(commande, ConstruireRapport(images, std::vector<bool>(images.size(), true), choix,
                                          LecteurMetadonnees(ReglagesSysteme())));
  const auto [texte, pages] = TexteImprime(f.pdf.toStdString());
  EXPECT_EQ(texte, SansBlancs(VersUtf8(commande.str())));
  EXPECT_GE(pages, 1);
}

// A folder of images built byte by byte, listed by the window and read by the program's
// readers: an IPTC-only JPEG, a CRW, a file that only looks like an image.
TEST(RapportGenere, DossierDImagesFabriquees_LignesEtPositions) {
  DossierTemporaire dossier;
  const std::string photos = dossier.CreerDossier("photos");
  dossier.Ecrire("photos/a.jpg", JpegIptc(DataSetsIptc().Version().DataSet(kIptcTitre, "Port <de> {Brest}")));
  dossier.Ecrire("photos/b.jpg", "pas une image");
  dossier.Ecrire("photos/c.crw", CrwTypique("Canon PowerShot G2", 1072363805));
  dossier.Ecrire("Kolvo.ini", "[GENERAL]\r\ncDossier=" + photos + "\r\nnEtatFen_Main=0\r\ncSeparateur=;\r\n");
  TfmEssai f(Q(dossier.Dossier()), Q(dossier.Dossier() + "Kolvo.ini"));
  f.lecteurReel = true;
  f.show();
  auto* lb = Controle<QListWidget>(f, "lbImages");
  ASSERT_EQ(lb->count(), 3);
  Controle<QToolButton>(f, "btAfficherMetaDonnees")->click();
  AttendreConstruction(f);

  const auto* formate = Controle<TVueRapport>(f, "mmResFormate");
  const auto* brut = Controle<TVueRapport>(f, "mmResBrut");
  EXPECT_EQ(formate->Texte(0), Q("\"" + photos + "\" - 2 images"));
  EXPECT_EQ(formate->Texte(2), "1) a.jpg :");
  EXPECT_EQ(formate->Texte(3), "IPTC :");
  EXPECT_EQ(formate->Texte(4), "Légende, titre : Port <de> {Brest} ");
  EXPECT_EQ(formate->Texte(6), "2) c.crw :");
  EXPECT_TRUE(brut->Texte(0).startsWith("Chemin;Image;Appareil;"));
  EXPECT_TRUE(brut->Texte(2).startsWith(Q(photos + ";c.crw;Canon PowerShot G2;")));
  EXPECT_EQ(brut->NbLignes(), 3);

  const std::pair<int, int> positions[] = {{2, 1}, {-1, -1}, {6, 2}};
  for (int i : {0, 2, 1}) {
    lb->setCurrentRow(i);
    const auto [ligneFormate, ligneBrut] = positions[i];
    if (ligneFormate < 0) {
      EXPECT_TRUE(formate->SelectionVide());
      EXPECT_EQ(brut->Curseur(), (TPositionTexte{2, 0}));
    } else {
      EXPECT_EQ(formate->TexteSelection(), formate->Texte(ligneFormate));
      EXPECT_EQ(brut->SelectionDebut(), (TPositionTexte{ligneBrut, 0}));
    }
  }
}

// A name typed without extension takes that of the type chosen: "brut" under "Format texte
// (*.txt)" is saved as brut.txt, whether the type came with the tab shown or the user
// picked it.
TEST_F(RapportFenetre, NomSansExtension_SuffixeDuTypeChoisi) {
  ImageComplete("a.jpg");
  Lister();
  Afficher();
  for (const int filtre : {1, 0, 1}) {
    QFileDialog* sd = f->PreparerSauvegarde("Méta-données.txt", filtre);
    sd->setDirectory(Q(dossier.Dossier()));
    auto* nom = sd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nom, nullptr);
    nom->setText(QStringLiteral("brut"));
    EXPECT_EQ(QFileInfo(sd->selectedFiles().value(0)).fileName(), filtre == 1 ? "brut.txt" : "brut.rtf") << filtre;
  }
  QFileDialog* sd = f->PreparerSauvegarde("Méta-données.rtf", 0);
  auto* types = sd->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  ASSERT_NE(types, nullptr);
  QTest::keyClick(types, Qt::Key_Down);
  ASSERT_EQ(sd->selectedNameFilter(), "Format texte (*.txt)");
  sd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("brut"));
  EXPECT_EQ(QFileInfo(sd->selectedFiles().value(0)).fileName(), "brut.txt");
}
