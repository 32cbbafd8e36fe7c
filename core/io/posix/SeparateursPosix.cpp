/*
 * Gives paths on POSIX their one separator, as constant and test.
 */
#include "io/Separateurs.h"

const char kSeparateurDossier = '/';

bool EstSeparateur(char c) { return c == '/'; }
