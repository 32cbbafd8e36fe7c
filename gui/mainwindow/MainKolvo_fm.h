#pragma once
// The main window: the folder tree and the image list on the left, the choice of metadata,
// the report and its actions on the right. It keeps its settings in the settings file from
// one run to the next: read when it is created and shown, written once when it goes.

#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <utility>

#include "mainwindow/Disposition.h"

class QComboBox;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QFileDialog;
class QFrame;
class QLabel;
class QListWidget;
class QProgressBar;
class QSplitter;
class QTabWidget;
class QTextEdit;
class QToolButton;
class TBigIniFile;
class TFolderTreeView;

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
  int NbChoixMDCoches() const { return FNbChoixMDCoches; }

  // The dialog that asks where to save the report, with its file types.
  QFileDialog* sdResultat();

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // A folder, or a file for its folder, dropped from a file manager is selected in the tree.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

  // Tells the user something in a message box; tests catch it here, without a modal loop.
  virtual void AfficherMessage(const QString& texte);

private:
  void CreerControles();
  void CreerPanneauGauche();
  void CreerPanneauDroit();
  void FixerOrdreClavier();

  void FormCreate(const QString& fichierIni, const QString& cheminDonne);
  void FormShow();
  void FormDestroy();
  void FormResize();
  void spVertMoved();
  void btQuitterClick();

  void RemplirChoixMD(int masque);
  int MasqueChoixMD() const;
  void ChoisirDossierDepart();
  // Selects a folder in the tree, which lists it as a selection by the user does; throws
  // ECheminNonTrouve when it is not an existing folder.
  void ChoisirDossier(const QString& dossier);
  // Selects the folder of a path given from outside (command line, drop); false, and the
  // selection unchanged, when nothing exists there.
  bool ChoisirCheminDonne(const QString& chemin);
  void SignalerCheminIntrouvable();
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
  bool FCheminDonneIntrouvable = false;  // told once the window shows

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
  QTextEdit* mmResFormate = nullptr;
  QWidget* tsResBrut = nullptr;
  QTextEdit* mmResBrut = nullptr;
  QToolButton* btCopierRes = nullptr;
  QToolButton* btSauvegarderRes = nullptr;
  QToolButton* btImprimerRes = nullptr;
  QToolButton* btQuitter = nullptr;
  QFileDialog* FDialogueSauvegarde = nullptr;
};
