#pragma once

#include "metadata/ReglagesRegionaux.h"

class QLocale;

// The regional settings of a locale, as the core takes them: decimal separator, short date
// format and long time format without its time-zone part.
TReglagesRegionaux ReglagesDeLocale(const QLocale& locale);

// The settings of the system: on POSIX systems those of the locale (LC_ALL, LC_NUMERIC,
// LC_TIME, LANG) as Qt reads them (ReglagesSystemePosix.cpp); on Windows the user's regional
// settings as the core reads them for kolvo-report, so that the window's report and the
// command's agree (ReglagesSystemeWindows.cpp).
TReglagesRegionaux ReglagesSysteme();
