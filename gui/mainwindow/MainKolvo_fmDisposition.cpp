// The main window's layout: the splitter between its panels, its least size, and the
// controls of the layout table placed by the rules of Disposition.h.

#include <QListWidget>
#include <QSplitter>
#include <algorithm>

#include "mainwindow/ChoixMD.h"
#include "mainwindow/MainKolvo_fm.h"

namespace {

TRectangle Releve(const QWidget* w) { return {w->x(), w->y(), w->width(), w->height()}; }

}  // namespace

void TfmMainKolvo::AppliquerLargeurMemorisee() {
  FixerLargeurGauche(FLargeurGaucheMemorisee);
  spVertMoved();
}

void TfmMainKolvo::FixerLargeurGauche(int largeur) {
  spVert->setSizes({largeur, std::max(spVert->width() - largeur - spVert->handleWidth(), 0)});
}

void TfmMainKolvo::FixerTailleMinimale() { setMinimumSize(LargeurMinClient(pnGauche->width()), kHauteurMinClient); }

void TfmMainKolvo::spVertMoved() {
  FixerLargeurGauche(LargeurGaucheDeplacee(frameGeometry().width(), pnGauche->width(), pnDroit->width()));
  FixerTailleMinimale();
  TDisposition d = ReleverDisposition();
  DisposerGauche(d, pnGauche->width());
  AppliquerDisposition(d);
  FormResize();
}

void TfmMainKolvo::FormResize() {
  TDisposition d = ReleverDisposition();
  DisposerSelonTaille(d, pnDroit->width(), height());
  AppliquerDisposition(d);
}

void TfmMainKolvo::TrouverControlesDisposes() {
  for (std::size_t i = 0; i < kNbControlesDisposes; ++i) {
    FControlesDisposes[i] = findChild<QWidget*>(QString::fromLatin1(kControlesDisposes[i].nom));
  }
}

std::vector<QWidget*> TfmMainKolvo::ControlesEntrees() const {
  std::vector<QWidget*> entrees;
  for (std::size_t i = 0; i < kNbControlesDisposes; ++i) {
    if (kControlesDisposes[i].entree) entrees.push_back(FControlesDisposes[i]);
  }
  return entrees;
}

TDisposition TfmMainKolvo::ReleverDisposition() const {
  TDisposition d;
  for (std::size_t i = 0; i < kNbControlesDisposes; ++i) d.*kControlesDisposes[i].champ = Releve(FControlesDisposes[i]);
  return d;
}

void TfmMainKolvo::AppliquerDisposition(const TDisposition& d) {
  for (std::size_t i = 0; i < kNbControlesDisposes; ++i) {
    const TRectangle& r = d.*kControlesDisposes[i].champ;
    FControlesDisposes[i]->setGeometry(r.Left, r.Top, r.Width, r.Height);
  }
  // four columns, each a quarter of the room inside the list's frame, rounded down so that
  // the four never overflow into a scroll bar
  const int interieur = lbChoixMD->width() - 2 * lbChoixMD->frameWidth();
  lbChoixMD->setGridSize(QSize(interieur / 4, 14));
  TDelegueChoixMD::MajBulles(lbChoixMD);
}
