#pragma once
// The wait cursor for the life of a long step, put back on every path.

#include <QApplication>
#include <QCursor>

class TCurseurAttente {
public:
  // Qt::WaitCursor for a step the user waits for; Qt::BusyCursor for work the window runs
  // in the background while it still answers.
  explicit TCurseurAttente(Qt::CursorShape forme = Qt::WaitCursor) { QApplication::setOverrideCursor(forme); }
  ~TCurseurAttente() { QApplication::restoreOverrideCursor(); }
  TCurseurAttente(const TCurseurAttente&) = delete;
  TCurseurAttente& operator=(const TCurseurAttente&) = delete;
};
