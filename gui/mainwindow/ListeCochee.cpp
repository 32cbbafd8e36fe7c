#include "mainwindow/ListeCochee.h"

#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <algorithm>

#include "mainwindow/BoutonRapide.h"
#include "mainwindow/CochesUtilisateur.h"

TListeCochee::TListeCochee(QWidget* panneau, const char* nomListe, const char* nomLegende, const QString& legende,
                           int gaucheLegende, int hautLegende)
    : QObject(panneau), panneau_(panneau), legende_(new QLabel(panneau)) {
  legende_->setObjectName(QString::fromLatin1(nomLegende));
  legende_->setText(legende);
  legende_->adjustSize();
  legende_->move(gaucheLegende, hautLegende);
  liste_ = new QListWidget(panneau);
  liste_->setObjectName(QString::fromLatin1(nomListe));
  legende_->setBuddy(liste_);
  coches_ = new TCochesUtilisateur(liste_, [this](int /*ligne*/, bool coche) {
    nbCoches_ += coche ? 1 : -1;
    emit NbCochesChange(nbCoches_);
  });
}

std::vector<bool> TListeCochee::Coches() const {
  std::vector<bool> coches(static_cast<std::size_t>(liste_->count()));
  for (int i = 0; i < liste_->count(); ++i)
    coches[static_cast<std::size_t>(i)] = liste_->item(i)->checkState() == Qt::Checked;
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
    auto* bt = new TBoutonRapide(coche ? texteToutes : texteAucune, image, panneau_);
    bt->setObjectName(QString::fromLatin1(coche ? nomToutes : nomAucune));
    const TRectangle& r = coche ? toutes : aucune;
    bt->setGeometry(r.Left, r.Top, r.Width, r.Height);
    bt->setEnabled(liste_->count() > 0);
    connect(bt, &QToolButton::clicked, this, [this, premier, dernier, coche] { Cocher(premier, dernier, coche); });
    boutons_.push_back(bt);
    (coche ? paire.first : paire.second) = bt;
  }
  return paire;
}

void TListeCochee::Remplir(const std::function<void(QListWidget*)>& remplir) {
  {
    const TCochesUtilisateur::Silence silence(*coches_);
    remplir(liste_);
  }
  if (texteLegende_) {
    legende_->setText(texteLegende_(liste_->count()));
    legende_->adjustSize();
  }
  MajBoutons();
  Recompter();
}

void TListeCochee::Cocher(int premier, int dernier, bool coche) {
  // a click that its button had begun before long work disabled it runs once the work ends
  if (garde_ && garde_([=, this] { Cocher(premier, dernier, coche); })) return;
  const Qt::CheckState etat = coche ? Qt::Checked : Qt::Unchecked;
  const int fin = dernier < 0 ? liste_->count() - 1 : std::min(dernier, liste_->count() - 1);
  {
    const TCochesUtilisateur::Silence silence(*coches_);
    for (int i = premier; i <= fin; ++i) liste_->item(i)->setCheckState(etat);
  }
  Recompter();
}

void TListeCochee::Recompter() {
  nbCoches_ = 0;
  for (int i = 0; i < liste_->count(); ++i) nbCoches_ += liste_->item(i)->checkState() == Qt::Checked ? 1 : 0;
  emit NbCochesChange(nbCoches_);
}

void TListeCochee::MajBoutons() {
  for (QToolButton* bt : boutons_) bt->setEnabled(liste_->count() > 0);
}
