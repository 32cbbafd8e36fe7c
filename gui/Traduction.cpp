/*
 * Looks up Qt's "qtbase" catalogue for French in Qt's own translations folder and installs it on
 * the application.
 */
#include "Traduction.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void InstallerTraductionFrancaise(QCoreApplication& application) {
  auto* traducteur = new QTranslator(&application);
  if (traducteur->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(traducteur);
  } else {
    // An installed translator lives until its parent, the application, goes; one that loaded
    // nothing is dropped now.
    delete traducteur;
  }
}
