#pragma once
// Tells apart the ticks that the user changes in a check list (mouse on the box, space bar)
// from those that the program sets, and reports only the former, one item at a time.

#include <QObject>
#include <functional>

class QListWidget;

class TCochesUtilisateur : public QObject {
  Q_OBJECT

public:
  using Rappel = std::function<void(int ligne, bool coche)>;
  TCochesUtilisateur(QListWidget* liste, Rappel rappel);

  // Held while the program changes ticks itself; nothing is reported meanwhile.
  class Silence {
  public:
    explicit Silence(TCochesUtilisateur& suivi) : suivi_(suivi), avant_(suivi.silence_) { suivi_.silence_ = true; }
    ~Silence() { suivi_.silence_ = avant_; }
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;

  private:
    TCochesUtilisateur& suivi_;
    bool avant_;
  };

private:
  QListWidget* liste_;
  Rappel rappel_;
  bool silence_ = false;
};
