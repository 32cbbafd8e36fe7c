/*
 * Returns the settings as the core reads them, without a QLocale.
 */
#include "ReglagesSysteme.h"
#include "systeme/LangueSysteme.h"

TReglagesRegionaux ReglagesSysteme() { return ReglagesRegionauxSysteme(); }
