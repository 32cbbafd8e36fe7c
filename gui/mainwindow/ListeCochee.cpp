/*
 * Builds a legend, a check list and its buttons in a panel, and keeps a running count of the
 * ticked items. A tick reported by FCoches moves that count by one. Filling the list or ticking a
 * range instead holds a Silence on FCoches, then counts the whole list again and emits the signal
 * once. The buttons go through Cocher, where FGarde may put the action off.
 */
#include "mainwindow/ListeCochee.h"

#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <algorithm>

#include "mainwindow/BoutonRapide.h"
#include "mainwindow/CochesUtilisateur.h"
#include "mainwindow/NomAccessible.h"

// The panel is the Qt parent of this object, the legend and the list, so it deletes them all.
TListeCochee::TListeCochee(QWidget* panneau, const char* nomListe, const char* nomLegende, const QString& legende,
                           int gaucheLegende, int hautLegende)
    : QObject(panneau), FPanneau(panneau), FLegende(new QLabel(panneau)) {
  FLegende->setObjectName(QString::fromLatin1(nomLegende));
  FLegende->setText(legende);
  FLegende->adjustSize();
  FLegende->move(gaucheLegende, hautLegende);
  FListe = new QListWidget(panneau);
  FListe->setObjectName(QString::fromLatin1(nomListe));
  FLegende->setBuddy(FListe);
  // named after the legend's first caption: a count added later is no part of the name
  Nommer(FListe, legende);
  // Adding or subtracting one is right only if each call stands for one item that really changed
  // state.
  FCoches = new TCochesUtilisateur(FListe, [this](int /*ligne*/, bool coche) {
    FNbCoches += coche ? 1 : -1;
    emit NbCochesChange(FNbCoches);
  });
}

std::vector<bool> TListeCochee::Coches() const {
  std::vector<bool> coches(static_cast<std::size_t>(FListe->count()));
  for (int i = 0; i < FListe->count(); ++i)
    coches[static_cast<std::size_t>(i)] = FListe->item(i)->checkState() == Qt::Checked;
  return coches;
}

std::pair<QToolButton*, QToolButton*> TListeCochee::AjouterBoutons(const char* nomToutes, const char* nomAucune,
                                                                   const QString& texteToutes,
                                                                   const QString& texteAucune, const TRectangle& toutes,
                                                                   const TRectangle& aucune, int premier, int dernier) {
  std::pair<QToolButton*, QToolButton*> paire;
  for (const bool coche : {true, false}) {
    // the style greys the picture by itself while the button is disabled
    const QIcon image(coche ? QStringLiteral(":/mainwindow/images/bt_toutes.svg")
                            : QStringLiteral(":/mainwindow/images/bt_aucune.svg"));
    auto* bt = new TBoutonRapide(coche ? texteToutes : texteAucune, image, FPanneau);
    bt->setObjectName(QString::fromLatin1(coche ? nomToutes : nomAucune));
    const TRectangle& r = coche ? toutes : aucune;
    bt->setGeometry(r.Left, r.Top, r.Width, r.Height);
    bt->setEnabled(FListe->count() > 0);
    // The range is captured as given: a negative dernier is resolved at the click, against the
    // rows the list holds by then.
    connect(bt, &QToolButton::clicked, this, [this, premier, dernier, coche] { Cocher(premier, dernier, coche); });
    // Kept so that MajBoutons can switch the button when a filling empties the list or gives it
    // rows.
    FBoutons.push_back(bt);
    (coche ? paire.first : paire.second) = bt;
  }
  return paire;
}

void TListeCochee::Remplir(const std::function<void(QListWidget*)>& remplir) {
  {
    const TCochesUtilisateur::Silence silence(*FCoches);
    remplir(FListe);
  }
  if (FTexteLegende) {
    FLegende->setText(FTexteLegende(FListe->count()));
    FLegende->adjustSize();
  }
  MajBoutons();
  Recompter();
}

void TListeCochee::Cocher(int premier, int dernier, bool coche) {
  // a click that its button had begun before long work disabled it runs once the work ends
  if (FGarde && FGarde([=, this] { Cocher(premier, dernier, coche); })) return;
  const Qt::CheckState etat = coche ? Qt::Checked : Qt::Unchecked;
  // With 5 rows, dernier 9 and dernier -1 both give 4; an empty list gives -1 and the loop does
  // not run. premier is not clamped, so it must not be negative.
  const int fin = dernier < 0 ? FListe->count() - 1 : std::min(dernier, FListe->count() - 1);
  {
    const TCochesUtilisateur::Silence silence(*FCoches);
    for (int i = premier; i <= fin; ++i) FListe->item(i)->setCheckState(etat);
  }
  Recompter();
}

// Starts from zero, so the result does not depend on the earlier count; the signal goes out even
// when the number is the same.
void TListeCochee::Recompter() {
  FNbCoches = 0;
  for (int i = 0; i < FListe->count(); ++i) FNbCoches += FListe->item(i)->checkState() == Qt::Checked ? 1 : 0;
  emit NbCochesChange(FNbCoches);
}

void TListeCochee::MajBoutons() {
  for (QToolButton* bt : FBoutons) bt->setEnabled(FListe->count() > 0);
}
