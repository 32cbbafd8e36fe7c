#pragma once
// What the window's benchmarks share to drive it as a user does: its controls found by name,
// and the recursive listing of the folder selected in the tree, from the click on Explorer
// until the list is drawn.

#include <QApplication>
#include <QListWidget>
#include <QString>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>

#include "mainwindow/MainKolvo_fm.h"

template <class T>
T* Controle(const QWidget& f, const char* nom) {
  T* c = f.findChild<T*>(QString::fromLatin1(nom));
  if (c == nullptr) {
    std::fprintf(stderr, "pas de controle %s\n", nom);
    std::exit(1);
  }
  return c;
}

// Presses the recursive button, which lists nothing until Explorer is clicked.
inline void ChoisirLectureRecursive(const TfmMainKolvo& f) {
  auto* recursif = Controle<QToolButton>(f, "btLectRecurs");
  if (!recursif->isChecked()) recursif->click();
}

// Explorer clicked: the walk runs on a worker thread; then the list is shown, laid out and
// painted.
inline void Explorer(TfmMainKolvo& f) {
  Controle<QToolButton>(f, "btExplorer")->click();
  while (f.ListageEnCours()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QApplication::processEvents();
  Controle<QListWidget>(f, "lbImages")->viewport()->repaint();
}
