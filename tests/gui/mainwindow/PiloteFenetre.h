#pragma once
// What the window's tests share to drive it as a user does: its controls found by name, and a
// folder listed through the folder tree and the explore button.

#include <gtest/gtest.h>
#include <QString>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <string>

#include "FolderTreeView/FolderTreeView.h"
#include "mainwindow/MainKolvo_fm.h"

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

template <class T>
T* Controle(const QWidget& f, const char* nom) {
  T* c = f.findChild<T*>(QString::fromLatin1(nom));
  if (c == nullptr) ADD_FAILURE() << "pas de controle " << nom;
  return c;
}

// A recursive listing runs on a worker thread: waits for its list.
inline void AttendreListage(const TfmMainKolvo& f) {
  EXPECT_TRUE(QTest::qWaitFor([&f] { return !f.ListageEnCours(); }, 20000));
}

// Lists a folder as the user does: the recursive button set as asked, the folder selected in
// the tree, then Explorer, which lists it again when it was already the one selected.
inline void ListerDossier(TfmMainKolvo& f, const std::string& dossier, bool recursif) {
  auto* lectRecurs = Controle<QToolButton>(f, "btLectRecurs");
  if (lectRecurs->isChecked() != recursif) lectRecurs->click();
  Controle<TFolderTreeView>(f, "tvDossiers")->SelectPath(dossier);
  Controle<QToolButton>(f, "btExplorer")->click();
  AttendreListage(f);
}
