#pragma once
// The main window: the folder tree and the image list on the left, the choice of metadata,
// the report and its actions on the right. It keeps its settings in the settings file from
// one run to the next: read when it is created and shown, written once when it goes.

#include <QString>
#include <QWidget>
#include <array>
#include <bitset>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mainwindow/Disposition.h"
#include "metadata/EnrImage.h"
#include "report/ConstruireRapport.h"
#include "report/Enumeration.h"
#include "report/Rapport.h"

class QComboBox;
class QFileDialog;
class QFrame;
class QLabel;
class QListWidget;
class QProgressBar;
class QSplitter;
class QTabWidget;
class QPrinter;
class QToolButton;
class TBigIniFile;
class TFolderTreeView;
class TVueRapport;

class TfmMainKolvo : public QWidget {
  Q_OBJECT

public:
  // dossierProgramme: the program's own folder, with its trailing "/"; fichierIni: the
  // settings file. Both come from the program entry, so that tests give their own.
  TfmMainKolvo(const QString& dossierProgramme, const QString& fichierIni, QWidget* parent = nullptr);
  ~TfmMainKolvo() override;

  // Number of ticked items of lbChoixMD.
  int NbChoixMDCoches() const { return FNbChoixMDCoches; }

  // The dialog that asks where to save the report, with its file types.
  QFileDialog* sdResultat();

  // The view of the tab shown.
  TVueRapport* VueActive() const;
  // Shows line n of a view (-1: the image was not reported).
  static void MontrerLigne(TVueRapport* vue, int n);

  // Which images of the list are ticked, in the list's order.
  std::vector<bool> ImagesCochees() const;
  // Which of the 27 items are ticked.
  std::bitset<kNbItems> ChoixCoches() const;

protected:
  // The dialogs and the reader, each in one small function, so that tests answer them.
  // The name chosen to save the report to, empty when the user cancels; filtre is the index
  // of the file type proposed.
  virtual QString DemanderFichierSauvegarde(const QString& nom, int filtre);
  // The print dialog on the printer; false when the user cancels.
  virtual bool DemanderImpression(QPrinter& imprimante);
  virtual void MontrerErreur(const QString& texte);
  // Reads one image file into the record, for the report.
  virtual LecteurImage LecteurImages() const;
  // How many threads read the images ahead while the report is built.
  virtual int NbFilsLecture() const;

  // Fills the image list with a listing, every image ticked; the report no longer matches it.
  void AfficherListeImages(std::vector<TEnrNCI> liste, const std::string& dossier, bool recursif);

  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void CreerControles();
  void CreerPanneauGauche();
  void CreerPanneauDroit();
  void FixerOrdreClavier();

  void FormCreate(const QString& fichierIni);
  void FormShow();
  void FormDestroy();
  void FormResize();
  void spVertMoved();
  void btQuitterClick();

  void btAfficherMetaDonneesClick();
  void lbImagesClick();
  void pcResultatChange();
  void btCopierResClick();
  void btSauvegarderResClick();
  void btImprimerResClick();

  void RemplirChoixMD(int masque);
  int MasqueChoixMD() const;
  void ChoisirDossierDepart();
  // Sets the left panel's width and the window's least size that goes with it.
  void FixerLargeurGauche(int largeur);
  // Each control that the layout rules place, beside its figures.
  using TLiensDisposition = std::array<std::pair<TRectangle TDisposition::*, QWidget*>, 23>;
  TLiensDisposition LiensDisposition() const;
  TDisposition ReleverDisposition() const;
  void AppliquerDisposition(const TDisposition& d);

  QString FDossierProgramme;
  std::unique_ptr<TBigIniFile> FFichierIni;
  int FNbChoixMDCoches = 0;
  std::vector<TEnrNCI> FListeImages;   // bytes, in the order of lbImages
  std::string FDossierLu;              // bytes, with its trailing "/"
  bool FLectureRecursive = false;
  bool FResultatAJour = false;
  int FNbImagesCochees = 0;
  std::vector<TEnrPositions> FListePositions;
  QString FDossierSauvegarde;          // where the save dialog opens, for this run only

  QSplitter* spVert = nullptr;
  QWidget* pnGauche = nullptr;
  QLabel* stDossiers = nullptr;
  TFolderTreeView* tvDossiers = nullptr;
  QToolButton* btLectRecurs = nullptr;
  QToolButton* btExplorer = nullptr;
  QLabel* stImages = nullptr;
  QListWidget* lbImages = nullptr;
  QToolButton* btImgsToutes = nullptr;
  QToolButton* btImgsAucune = nullptr;

  QWidget* pnDroit = nullptr;
  QLabel* stChoixMD = nullptr;
  QListWidget* lbChoixMD = nullptr;
  QToolButton* btMDEXIFToutes = nullptr;
  QToolButton* btMDEXIFAucune = nullptr;
  QFrame* bvChoixMD1 = nullptr;
  QToolButton* btMDIPTCToutes = nullptr;
  QToolButton* btMDIPTCAucune = nullptr;
  QFrame* bvChoixMD2 = nullptr;
  QToolButton* btAfficherMetaDonnees = nullptr;
  QProgressBar* ggAfficherMetaDonnees = nullptr;
  QLabel* stSeparateur = nullptr;
  QComboBox* cbSeparateur = nullptr;
  QLabel* stResultat = nullptr;
  QTabWidget* pcResultat = nullptr;
  QWidget* tsResFormate = nullptr;
  TVueRapport* mmResFormate = nullptr;
  QWidget* tsResBrut = nullptr;
  TVueRapport* mmResBrut = nullptr;
  QToolButton* btCopierRes = nullptr;
  QToolButton* btSauvegarderRes = nullptr;
  QToolButton* btImprimerRes = nullptr;
  QToolButton* btQuitter = nullptr;
  QFileDialog* FDialogueSauvegarde = nullptr;
};
