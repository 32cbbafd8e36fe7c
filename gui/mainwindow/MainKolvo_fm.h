#pragma once
// The main window: the folder tree and the image list on the left, the choice of metadata,
// the report and its actions on the right. It keeps its settings in the settings file from
// one run to the next: read when it is created and shown, written once when it goes.

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <utility>

#include "mainwindow/Disposition.h"

class QComboBox;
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
class TValidateurSeparateur;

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

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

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

  void RemplirChoixMD(int masque);
  int MasqueChoixMD() const;
  void ChoisirDossierDepart();
  void FixerLargeurGauche(int largeur);
  // The stored width of the left panel, then the layout rules, on the window's size of now.
  void AppliquerLargeurMemorisee();
  // The window's least size follows the left panel's width once the rules have set it.
  void FixerTailleMinimale();
  void RetenirBornesNormales();
  QRect BornesAEcrire() const;
  void FixerSeparateur(const QString& texte);
  // Each control that the layout rules place, beside its figures.
  using TLiensDisposition = std::array<std::pair<TRectangle TDisposition::*, QWidget*>, 23>;
  TLiensDisposition LiensDisposition() const;
  TDisposition ReleverDisposition() const;
  void AppliquerDisposition(const TDisposition& d);

  QString FDossierProgramme;
  std::unique_ptr<TBigIniFile> FFichierIni;
  int FNbChoixMDCoches = 0;
  // The left panel's width read at show; applied again once a maximised window has the size
  // the system gives it, after the show event.
  int FLargeurGaucheMemorisee = 0;
  bool FDispositionEnAttente = false;
  QSize FTailleAuMontrage;
  // The last bounds of the window in its normal state, the ones written for a window closed
  // maximised or minimised (Qt forgets them on some platforms).
  QRect FBornesNormales;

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
  TValidateurSeparateur* FValidateurSeparateur = nullptr;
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
