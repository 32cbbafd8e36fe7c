#pragma once
// The main window: the folder tree and the image list on the left, the choice of metadata,
// the report and its actions on the right. It keeps its settings in the settings file from
// one run to the next: read when it is created and shown, written once when it goes.

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <bitset>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mainwindow/Disposition.h"
#include "mainwindow/ReglagesKolvo.h"
#include "metadata/EnrImage.h"
#include "report/ConstruireRapport.h"
#include "report/Enumeration.h"
#include "report/Rapport.h"

class QCloseEvent;
class QComboBox;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QFileDialog;
class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QSplitter;
class QTabWidget;
class QPrinter;
class QToolButton;
class QTreeWidgetItem;
class TBigIniFile;
class TConstructionRapport;
class TListageImages;
class TListeCochee;
class QProgressDialog;
class TFolderTreeView;
class TTravailFenetre;
class TValidateurSeparateur;
class TVueRapport;

class TfmMainKolvo : public QWidget {
  Q_OBJECT

public:
  // dossierProgramme: the program's own folder, with its trailing "/"; fichierIni: the
  // settings file. Both come from the program entry, so that tests give their own.
  // cheminDonne: the folder (or a file of the folder) named on the command line, selected
  // at start instead of the remembered one; empty when none was named.
  TfmMainKolvo(const QString& dossierProgramme, const QString& fichierIni, QWidget* parent = nullptr,
               const QString& cheminDonne = QString());
  ~TfmMainKolvo() override;

  // Number of ticked items of lbChoixMD.
  int NbChoixMDCoches() const;
  // Number of ticked images of lbImages.
  int NbImagesCochees() const;

  // The tick of each listed image, in the order of FListeImages.
  std::vector<bool> ImagesCochees() const;
  // The tick of each metadata item.
  std::bitset<kNbItems> ChoixCoches() const;

  // The dialog that asks where to save the report, with its file types.
  QFileDialog* sdResultat();
  // The extension that a file type's filter gives a name typed without one: "txt" for
  // "Format texte (*.txt)".
  static QString SuffixeDuFiltre(const QString& filtre);

  // A report is being built: what would change its inputs is refused or waits.
  bool ConstructionEnCours() const;
  // A recursive listing walks the folders, with the same rules.
  bool ListageEnCours() const;
  // A print is under way, page after page.
  bool ImpressionEnCours() const;

  // The view of the tab shown.
  TVueRapport* VueActive() const;

protected:
  // The dialogs and the reader, each in one small function, so that tests answer them.
  // The name chosen to save the report to, empty when the user cancels; filtre is the index
  // of the file type proposed.
  virtual QString DemanderFichierSauvegarde(const QString& nom, int filtre);
  // The save dialog ready to be shown: the folder of the run's last save, the name, the type.
  QFileDialog* PreparerSauvegarde(const QString& nom, int filtre);
  // The print dialog on the printer; false when the user cancels.
  virtual bool DemanderImpression(QPrinter& imprimante);
  // A failed action told in a critical message box.
  virtual void MontrerBoiteErreur(const QString& texte);
  // Reads one image file into the record, for the report.
  virtual LecteurImage LecteurImages() const;
  // How many threads read the images ahead while the report is built.
  virtual int NbFilsLecture() const;
  // Lists a folder for the image list; called on a worker thread for a recursive listing.
  virtual std::vector<TEnrNCI> Lister(const std::string& dossier, const TOptionsListe& options) const;

  // Stops the long work under way and waits for its threads: a window whose reader reads
  // its own members calls it before they go.
  void ArreterTravaux();

  // A close asked during long work stops it, and the window closes once it has stopped.
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // A folder, or a file for its folder, dropped from a file manager is selected in the tree.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

  // Tells the user something in a warning message box; tests catch it here, without a modal loop.
  virtual void MontrerBoiteAvertissement(const QString& texte);
  void moveEvent(QMoveEvent* event) override;

private:
  void CreerControles();
  void CreerPanneauGauche();
  void CreerPanneauDroit();
  // The right panel's three parts: the choice of metadata with its group buttons; the show
  // button, its progress and the separator; the report's views and actions.
  void CreerChoixMD();
  void CreerAfficherEtSeparateur();
  void CreerResultat();
  void FixerOrdreClavier();

  void FormCreate(const QString& fichierIni, const QString& cheminDonne);
  void FormShow();
  void FormDestroy();
  void FormResize();
  void spVertMoved();
  void btQuitterClick();

  void btAfficherMetaDonneesClick();
  void ConstructionTerminee(std::shared_ptr<const TRapport> rapport);
  // Both views emptied and the actions on them disabled.
  void EffacerRapport();
  // The controls of the layout table marked as inputs of a listing or a build.
  std::vector<QWidget*> ControlesEntrees() const;
  void lbImagesClick();
  void pcResultatChange();
  void btCopierResClick();
  void btSauvegarderResClick();
  void btImprimerResClick();
  // After a build: the actions on the report, and, when it holds no image, why.
  void MajActionsResultat(const TRapport& rapport);

  void RemplirChoixMD(std::int32_t masque);
  std::int32_t MasqueChoixMD() const;
  void ChoisirDossierDepart();
  // The folder selected in the tree, as the bytes of its path, with its trailing "/".
  std::string CheminSelectionne() const;

  // The image list.
  void ListerImages();
  void ListageTermine(std::shared_ptr<const std::vector<TEnrNCI>> liste);
  // Shows a listing of FDossierLu in the image list, every image ticked.
  void AfficherListe(std::shared_ptr<const std::vector<TEnrNCI>> liste);
  void MajBtAfficher();
  void tvDossiersChange(QTreeWidgetItem* node);
  void btLectRecursClick();
  void btExplorerClick();
  // The recent formats ticked or unticked in the image list's context menu: listed again.
  void miFormatsRecentsClick();

  // The metadata choice list.
  void ConnecterListes();
  // Selects a folder in the tree, which lists it as a selection by the user does; throws
  // ECheminNonTrouve when it is not an existing folder.
  void ChoisirDossier(const QString& dossier);
  // Selects the folder of a path named on the command line; false, and the
  // selection unchanged, when nothing exists there.
  bool ChoisirCheminDonne(const QString& chemin);
  void SignalerCheminIntrouvable();
  // Drops of files taken by the window, over any of its controls.
  void AccepterDepots();
  // Sets the left panel's width and the window's least size that goes with it.
  void FixerLargeurGauche(int largeur);
  // The stored width of the left panel, then the layout rules, on the window's size of now.
  void AppliquerLargeurMemorisee();
  // The window's least size follows the left panel's width once the rules have set it.
  void FixerTailleMinimale();
  void RetenirBornesNormales();
  QRect BornesAEcrire() const;
  void FixerSeparateur(const QString& texte);
  // Finds the controls of the layout table once they are made.
  void TrouverControlesDisposes();
  TDisposition ReleverDisposition() const;
  void AppliquerDisposition(const TDisposition& d);

  QString FDossierProgramme;
  std::unique_ptr<TBigIniFile> FFichierIni;
  TReglages FReglages;  // read at creation, written at close
  // Item i of lbImages is image i. A listing replaces the whole list, so that a build keeps
  // the list it started with.
  std::shared_ptr<const std::vector<TEnrNCI>> FListeImages;
  std::string FDossierLu;  // bytes, with its trailing "/"
  bool FLectureRecursive = false;
  bool FResultatAJour = false;
  std::vector<TEnrPositions> FListePositions;  // the lines of image i in both views
  QString FDossierSauvegarde;                  // of the last save or print to a file, for this run only
  TConstructionRapport* FConstruction = nullptr;
  TListageImages* FListage = nullptr;
  // The work under way: listing, building, printing; what waits for it, Échap and the close.
  TTravailFenetre* FTravail = nullptr;
  QProgressDialog* FDialogueListage = nullptr;  // while a recursive listing runs
  std::string FDossierAListe;                   // the folder being listed
  TListeCochee* FImages = nullptr;              // lbImages with its legend, its buttons and its ticks
  TListeCochee* FChoixMD = nullptr;             // lbChoixMD, likewise
  bool FCheminDonneIntrouvable = false;         // told once the window shows
  // The left panel's width read at show; applied again once a maximised window has the size
  // the system gives it, after the show event.
  int FLargeurGaucheMemorisee = 0;
  bool FDispositionEnAttente = false;
  QSize FTailleAuMontrage;
  // The last bounds of the window in its normal state, the ones written for a window closed
  // maximised or minimised (Qt forgets them on some platforms).
  QRect FBornesNormales;
  // The control of each row of kControlesDisposes.
  std::array<QWidget*, kNbControlesDisposes> FControlesDisposes{};

  // The controls the window works with; the labels, the image list's buttons and the
  // separating lines are only laid out, through the table of Disposition.h.
  QSplitter* spVert = nullptr;
  QWidget* pnGauche = nullptr;
  TFolderTreeView* tvDossiers = nullptr;
  QToolButton* btLectRecurs = nullptr;
  QToolButton* btExplorer = nullptr;
  QListWidget* lbImages = nullptr;
  QMenu* pmImages = nullptr;            // the context menu of lbImages
  QAction* miFormatsRecents = nullptr;  // checkable: the recent formats listed and read

  QWidget* pnDroit = nullptr;
  QListWidget* lbChoixMD = nullptr;
  QToolButton* btMDEXIFToutes = nullptr;
  QToolButton* btMDEXIFAucune = nullptr;
  QToolButton* btMDIPTCToutes = nullptr;
  QToolButton* btMDIPTCAucune = nullptr;
  QToolButton* btAfficherMetaDonnees = nullptr;
  QProgressBar* ggAfficherMetaDonnees = nullptr;
  QComboBox* cbSeparateur = nullptr;
  TValidateurSeparateur* FValidateurSeparateur = nullptr;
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
