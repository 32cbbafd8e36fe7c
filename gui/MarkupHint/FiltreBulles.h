#pragma once
// Every tool-tip of the program goes through TMarkupHint: an application-wide event filter
// answers each QEvent::ToolTip with it instead of QToolTip, and hides it when Qt would hide
// a tool-tip (the mouse leaving the widget, a click, a key, the wheel, the window losing
// activation, the end of its display time) and when its widget is hidden or deleted.
//
// The text is the model's Qt::ToolTipRole at the mouse in an item view, else the toolTip()
// of the widget or of its nearest parent within the window that has one. An empty text
// hides the hint.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <memory>

class QApplication;
class QHelpEvent;
class QWidget;
class TMarkupHint;

class TFiltreBulles : public QObject {
  Q_OBJECT

public:
  // Installs itself on the application, for its own lifetime.
  explicit TFiltreBulles(QApplication& application);
  ~TFiltreBulles() override;

protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
  void DemandeBulle(QWidget* widget, QHelpEvent* demande);
  void Montrer(const QPoint& curseur, const QString& texte, QWidget* proprietaire, const QRect& zone, int dureeMs);
  void Cacher();
  void CacherBientot();
  bool EstLaBulle(const QObject* objet) const;

  std::unique_ptr<TMarkupHint> FBulle;
  // the widget whose text shows, and the item's area (global) when it came from an item
  QPointer<QWidget> FProprietaire;
  QMetaObject::Connection FFinProprietaire;
  QRect FZone;
  QTimer FMasquage;
  QTimer FExpiration;
};
