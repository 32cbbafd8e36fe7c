#pragma once
// The user's language and regional settings, as the system holds them. Each system has its
// own implementation file; the rest of the program takes the settings as a value.

#include "metadata/ReglagesRegionaux.h"

// Makes the C library follow the user's locale (its messages, such as the system's reasons
// for a failure, in the user's language) with texts in UTF-8, as the whole program writes them.
void AdopterLangueSysteme();

// The user's regional settings: decimal separator, short date and long time formats, day
// and month names.
TReglagesRegionaux ReglagesRegionauxSysteme();
