#pragma once
// A check list with its legend and its buttons: the window's image list and its choice of
// metadata are two of them. It keeps the count of ticked items, whoever ticks them (the
// user on an item, a button, a new filling), and says when the count may have changed.

#include <QObject>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "mainwindow/Disposition.h"

class QLabel;
class QListWidget;
class QToolButton;
class TCochesUtilisateur;

class TListeCochee : public QObject {
  Q_OBJECT

public:
  // The legend, then the list, made in panneau under the given names; the legend's
  // accelerator gives the list the focus.
  TListeCochee(QWidget* panneau, const char* nomListe, const char* nomLegende, const QString& legende,
               int gaucheLegende, int hautLegende);

  QListWidget* Liste() const { return FListe; }
  QLabel* Legende() const { return FLegende; }
  int NbCoches() const { return FNbCoches; }
  // The tick of every item, in order.
  std::vector<bool> Coches() const;

  // A pair of buttons made in the panel, that tick ("Toutes") and untick ("Aucune") items
  // premier to dernier, both included, or every item when dernier < 0. They are enabled
  // while the list holds items.
  std::pair<QToolButton*, QToolButton*> AjouterBoutons(const char* nomToutes, const char* nomAucune,
                                                       const QString& texteToutes, const QString& texteAucune,
                                                       const TRectangle& toutes, const TRectangle& aucune,
                                                       int premier = 0, int dernier = -1);

  // Asked before a button ticks: true when it kept the action for later (long work under way).
  void FixerGarde(std::function<bool(std::function<void()>)> garde) { FGarde = std::move(garde); }
  // The legend's caption for the number of items, set at each filling; without it the
  // legend keeps its caption.
  void FixerTexteLegende(std::function<QString(int)> texte) { FTexteLegende = std::move(texte); }

  // The items replaced by what remplir puts in the list; its ticks are the program's.
  void Remplir(const std::function<void(QListWidget*)>& remplir);
  // Items premier to dernier (every item when dernier < 0) ticked or unticked.
  void Cocher(int premier, int dernier, bool coche);

signals:
  void NbCochesChange(int nbCoches);

private:
  void Recompter();
  void MajBoutons();

  QWidget* FPanneau;
  QLabel* FLegende;
  QListWidget* FListe;
  TCochesUtilisateur* FCoches;
  std::vector<QToolButton*> FBoutons;
  std::function<bool(std::function<void()>)> FGarde;
  std::function<QString(int)> FTexteLegende;
  int FNbCoches = 0;
};
