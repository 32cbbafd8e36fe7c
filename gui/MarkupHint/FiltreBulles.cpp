#include "MarkupHint/FiltreBulles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <algorithm>

#include "MarkupHint/TMarkupHint.h"

namespace {

// Leaving a widget withdraws its hint after a moment, so that the next widget's hint takes
// the same window without a flicker.
constexpr int kDelaiMasquageMs = 300;

// How long Qt leaves a tool-tip on screen: 10 s, longer for long texts.
int DureeAffichageMs(const QString& texte, int dureeDemandee) {
  if (dureeDemandee > 0) return dureeDemandee;
  return 10000 + 40 * std::max(0, static_cast<int>(texte.size()) - 100);
}

}  // namespace

TFiltreBulles::TFiltreBulles(QApplication& application) {
  FMasquage.setSingleShot(true);
  FExpiration.setSingleShot(true);
  connect(&FMasquage, &QTimer::timeout, this, &TFiltreBulles::Cacher);
  connect(&FExpiration, &QTimer::timeout, this, &TFiltreBulles::Cacher);
  application.installEventFilter(this);
}

TFiltreBulles::~TFiltreBulles() = default;

bool TFiltreBulles::EstLaBulle(const QObject* objet) const {
  return FBulle != nullptr && (objet == FBulle.get() || objet == FBulle->windowHandle());
}

bool TFiltreBulles::eventFilter(QObject* objet, QEvent* evenement) {
  if (evenement->type() == QEvent::ToolTip && objet->isWidgetType()) {
    DemandeBulle(static_cast<QWidget*>(objet), static_cast<QHelpEvent*>(evenement));
    // QToolTip never sees the request
    return true;
  }
  if (FBulle == nullptr || !FBulle->isVisible() || EstLaBulle(objet)) return false;

  switch (evenement->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Close:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: Cacher(); break;
    case QEvent::KeyPress: {
      // a modifier alone is no key press yet: Ctrl or Shift on the way to a click keep it
      const int touche = static_cast<QKeyEvent*>(evenement)->key();
      if (touche < Qt::Key_Shift || touche > Qt::Key_ScrollLock) Cacher();
      break;
    }
    case QEvent::Leave:
      if (objet == FProprietaire) CacherBientot();
      break;
    case QEvent::Hide:
      if (objet == FProprietaire) Cacher();
      break;
    case QEvent::ToolTipChange:
      // the widget says something else now (the folder tree under a moving mouse)
      if (objet == FProprietaire) Cacher();
      break;
    case QEvent::MouseMove:
      if (objet->isWidgetType() && !FZone.isNull() &&
          !FZone.contains(static_cast<QMouseEvent*>(evenement)->globalPosition().toPoint())) {
        CacherBientot();
      }
      break;
    default: break;
  }
  return false;
}

void TFiltreBulles::DemandeBulle(QWidget* widget, QHelpEvent* demande) {
  QString texte;
  QWidget* proprietaire = nullptr;
  QRect zone;
  int duree = -1;

  auto* vue = qobject_cast<QAbstractItemView*>(widget->parentWidget());
  if (vue != nullptr && vue->viewport() == widget) {
    const QModelIndex index = vue->indexAt(demande->pos());
    if (index.isValid()) texte = index.data(Qt::ToolTipRole).toString();
    if (!texte.isEmpty()) {
      proprietaire = vue;
      const QRect r = vue->visualRect(index);
      zone = QRect(widget->mapToGlobal(r.topLeft()), r.size());
    }
  }
  // as Qt does, a widget without a hint hands the request to its parent, within its window
  for (QWidget* w = widget; texte.isEmpty() && w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget()) {
    if (!w->toolTip().isEmpty()) {
      texte = w->toolTip();
      proprietaire = w;
      duree = w->toolTipDuration();
    }
  }

  if (texte.isEmpty()) {
    Cacher();
    // no hint shown: Qt must not count this as a tool-tip on screen
    demande->ignore();
    return;
  }
  Montrer(demande->globalPos(), texte, proprietaire, zone, duree);
  demande->accept();
}

void TFiltreBulles::Montrer(const QPoint& curseur, const QString& texte, QWidget* proprietaire, const QRect& zone,
                            int dureeMs) {
  if (FBulle == nullptr) FBulle = std::make_unique<TMarkupHint>();
  FMasquage.stop();
  FExpiration.start(DureeAffichageMs(texte, dureeMs));
  // the same hint for the same place stays where it is
  const bool meme = FBulle->isVisible() && FBulle->Texte() == texte && FProprietaire == proprietaire &&
                    (zone.isNull() || zone.contains(curseur));
  if (FProprietaire != proprietaire) {
    disconnect(FFinProprietaire);
    FFinProprietaire = connect(proprietaire, &QObject::destroyed, this, &TFiltreBulles::Cacher);
  }
  FProprietaire = proprietaire;
  FZone = zone;
  if (!meme) FBulle->ActivateHint(curseur, texte);
}

void TFiltreBulles::Cacher() {
  FMasquage.stop();
  FExpiration.stop();
  disconnect(FFinProprietaire);
  FProprietaire = nullptr;
  FZone = QRect();
  if (FBulle != nullptr) FBulle->hide();
}

void TFiltreBulles::CacherBientot() {
  if (!FMasquage.isActive()) FMasquage.start(kDelaiMasquageMs);
}
