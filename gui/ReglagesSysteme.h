#pragma once

#include "metadata/ReglagesRegionaux.h"

class QLocale;

// The regional settings of a locale, as the core takes them: decimal separator, short date
// format and long time format without its time-zone part.
TReglagesRegionaux ReglagesDeLocale(const QLocale& locale);

// The settings of the system locale (LC_ALL, LC_NUMERIC, LC_TIME, LANG).
TReglagesRegionaux ReglagesSysteme();
