#pragma once
// The report built on a worker thread, so that the window answers meanwhile. Its inputs
// are handed over whole when it starts; it tells its progress, stops when asked, and hands
// the report back whole when it ends, or nothing when it was stopped.

#include <QObject>
#include <atomic>
#include <memory>
#include <vector>

#include "mainwindow/TravailDeFond.h"
#include "report/ConstruireRapport.h"
#include "report/Enumeration.h"
#include "report/Rapport.h"

struct TEntreesRapport {
  std::shared_ptr<const std::vector<TEnrNCI>> images;
  std::vector<bool> cochees;
  TChoixRapport choix;
  LecteurImage lire;  // called on several threads at once
  int nbFilsLecture = 0;
};

class TConstructionRapport : public QObject {
  Q_OBJECT

public:
  explicit TConstructionRapport(QObject* parent = nullptr);
  // Stops a build still running and waits for its thread.
  ~TConstructionRapport() override;

  // Starts a build; refused (false) while one runs.
  bool Lancer(TEntreesRapport entrees);
  bool EnCours() const { return FTravail.EnCours(); }
  // Asks the build to stop before its next image; Terminee follows with nothing.
  void Arreter();
  // Blocks until the worker has ended, without telling Terminee.
  void Attendre();

signals:
  // faites entries of the list handled out of total.
  void Progression(int faites, int total);
  // The report, or null when the build was stopped.
  void Terminee(std::shared_ptr<const TRapport> rapport);

private:
  struct TArret {
    std::atomic<bool> arret = false;
  };
  TTravailDeFond<TRapport, TArret> FTravail;
};
