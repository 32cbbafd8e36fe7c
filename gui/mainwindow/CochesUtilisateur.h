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
    explicit Silence(TCochesUtilisateur& suivi) : FSuivi(suivi), FAvant(suivi.FSilence) { FSuivi.FSilence = true; }
    ~Silence() { FSuivi.FSilence = FAvant; }
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;

  private:
    TCochesUtilisateur& FSuivi;
    bool FAvant;
  };

private:
  QListWidget* FListe;
  Rappel FRappel;
  bool FSilence = false;
};
