#pragma once
// The open-file limit shared by the readers and the walk of a report. The readers are sized
// from what the limit leaves, so that a report never runs short of descriptors; and where it
// still does (the system's own table full, descriptors opened elsewhere in the process), an
// opening waits for descriptors to be given back rather than take the shortage for the file's
// own failure.

#include <cerrno>
#include <cstddef>
#include <optional>

// How many more descriptors the process may open: the limit on open files, less those open
// now and a reserve for the walk, the output and the rest of the program; 0 when none.
std::size_t DescripteursDisponibles();

// The system's side, in one implementation file a system (posix/DescripteursPosix.cpp): the
// limit on the process's open files, none when there is none or it cannot be told; and the
// descriptors open now, 0 when they cannot be counted.
std::optional<std::size_t> LimiteDescripteurs();
std::size_t DescripteursOuverts();

// Whether an opening failed for want of descriptors, the process's or the system's.
inline bool EstPenurieDescripteurs(int erreur) { return erreur == EMFILE || erreur == ENFILE; }

// Told of each descriptor the readers and the walk give back: an opening that waits for one
// waits as long as some come back.
void SignalerDescripteurRendu();

// The waits of one opening through a shortage.
class TAttentePenurie {
public:
  // Whether to try again, after a wait: false once no descriptor of the process has come
  // back for a while, and at once when none came back since the last opening given up.
  bool Attendre();

private:
  long FAttenteSansRetour = 0;  // microseconds waited since a descriptor last came back
  long FPas = 0;
  unsigned long FRendus = 0;
  bool FCommencee = false;
};

// Tries essayer() (an opening: true when it succeeded, errno set when not) again while it
// fails for want of descriptors and others are being given back. Its last answer.
template <typename Essayer>
bool EssayerMalgrePenurie(Essayer&& essayer) {
  TAttentePenurie attente;
  for (;;) {
    if (essayer()) return true;
    const int erreur = errno;
    if (!EstPenurieDescripteurs(erreur) || !attente.Attendre()) {
      errno = erreur;
      return false;
    }
  }
}
