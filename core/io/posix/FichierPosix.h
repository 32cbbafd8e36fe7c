#pragma once
// What the POSIX implementations share.

#include "io/Fichier.h"

// The kind of a file from its mode (st_mode, stx_mode).
TGenreFichier GenreDuMode(unsigned mode);
