#pragma once
// The recursive listing of a folder on a worker thread: a walk through many sub-folders may
// be long, and the window answers meanwhile. It tells how far it went, stops when asked, and
// hands the list back whole when it ends, or nothing when it was stopped.

#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/TravailDeFond.h"
#include "report/Enumeration.h"

// Lists a folder with options; called on the worker thread.
using ListeurImages = std::function<std::vector<TEnrNCI>(const std::string& dossier, const TOptionsListe& options)>;

class TListageImages : public QObject {
  Q_OBJECT

public:
  explicit TListageImages(QObject* parent = nullptr);
  // Stops a listing still running and waits for its thread.
  ~TListageImages() override;

  // Starts listing dossier (a path ending with "/") and its sub-folders; refused (false)
  // while a listing runs.
  bool Lancer(const std::string& dossier, ListeurImages lister);
  bool EnCours() const { return FTravail.EnCours(); }
  // Asks the walk to stop; Termine follows with nothing.
  void Arreter();
  // Blocks until the worker has ended, without telling Termine.
  void Attendre();

signals:
  // Folders read and images found so far, told a few times a second.
  void Progression(qulonglong dossiers, qulonglong images);
  // The sorted list, or null when the listing was stopped.
  void Termine(std::shared_ptr<const std::vector<TEnrNCI>> liste);

private:
  // What the worker shares with the window: the stop asked and the counts so far.
  struct TEtat {
    std::atomic<bool> arret = false;
    std::atomic<std::size_t> dossiers = 0;
    std::atomic<std::size_t> images = 0;
  };

  QTimer FReleve;
  TTravailDeFond<std::vector<TEnrNCI>, TEtat> FTravail;
};
