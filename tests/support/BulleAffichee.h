#pragma once
// The markup hint window that shows, found as the user sees it: among the top-level windows.

#include <QApplication>
#include <QString>
#include <QWidget>

#include "MarkupHint/TMarkupHint.h"

// The visible markup hint window, or null.
inline TMarkupHint* BulleAffichee() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* bulle = qobject_cast<TMarkupHint*>(w);
    if (bulle != nullptr && bulle->isVisible()) return bulle;
  }
  return nullptr;
}

// The text of the visible markup hint window, empty when none shows.
inline QString TexteBulleAffichee() {
  const TMarkupHint* bulle = BulleAffichee();
  return bulle != nullptr ? bulle->Texte() : QString();
}
