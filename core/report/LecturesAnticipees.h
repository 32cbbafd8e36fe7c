#pragma once
// Reads the images of a report ahead, on worker threads, and hands the records out in list
// order, so that a report built with it is the same, byte for byte, as one read in turn.

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "metadata/EnrImage.h"
#include "report/ConstruireRapport.h"

class TLecturesAnticipees {
public:
  // chemins: the full paths that the builder will ask for, in its order. nbFils worker
  // threads read them; the builder's own thread reads too rather than wait, so nbFils = 1
  // reads on two threads, and 0 reads each record when it is asked for. At most fenetre
  // records wait read but not yet taken, which bounds the memory whatever the list's size.
  TLecturesAnticipees(std::vector<std::string> chemins, int nbFils, LecteurImage lire,
                      std::size_t fenetre = 256);
  ~TLecturesAnticipees();
  TLecturesAnticipees(const TLecturesAnticipees&) = delete;
  TLecturesAnticipees& operator=(const TLecturesAnticipees&) = delete;

  // The reader to give the builder. A path other than the next one expected is read at once
  // on the caller's thread.
  LecteurImage Lecteur();
  // The record of the next path of the list, for a caller that asks for them all in order.
  void Suivante(TEnrImage& enr);

private:
  struct Case {
    TEnrImage enr;
    std::exception_ptr erreur;
    bool prete = false;
  };

  void Travailler();
  void LireEtDeposer(std::size_t k);
  void Prendre(const std::string& chemin, TEnrImage& enr);

  const std::vector<std::string> chemins_;
  const LecteurImage lire_;
  std::vector<Case> cases_;  // record k waits in case k % size

  // Waking a thread costs system calls: each side is woken only when it waits, for what it
  // waits for.
  std::mutex mutex_;
  std::condition_variable lue_;     // the record the builder waits for is ready
  std::condition_variable libre_;   // room in the window, or the readers must stop
  std::size_t suivante_ = 0;        // the next index a worker takes
  std::size_t prises_ = 0;          // how many records the builder took
  bool constructeurAttend_ = false;
  int travailleursEnAttente_ = 0;
  bool arret_ = false;
  std::vector<std::thread> fils_;
};
