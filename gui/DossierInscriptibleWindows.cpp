#include <QTemporaryFile>

#include "DossierInscriptible.h"

// Windows keeps a folder's rights in its access list, which Qt's file information does not
// read by default (a folder's read-only attribute means nothing): under Program Files, a
// user's program sees its folder writable and then fails to write. A file is made there
// instead, and removed.
bool DossierInscriptible(const QString& dossier) {
  QTemporaryFile essai(dossier + QStringLiteral("Kolvo-XXXXXX.tmp"));
  return essai.open();
}
