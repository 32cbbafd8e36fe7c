/*
 * Asks Qt's file information about write permission, creating nothing in the folder.
 */
#include <QFileInfo>

#include "DossierInscriptible.h"

bool DossierInscriptible(const QString& dossier) { return QFileInfo(dossier).isWritable(); }
