/*
 * Takes the settings from Qt's system locale by way of ReglagesDeLocale.
 */
#include <QLocale>

#include "ReglagesSysteme.h"

TReglagesRegionaux ReglagesSysteme() { return ReglagesDeLocale(QLocale::system()); }
