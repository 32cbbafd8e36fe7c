/*
 * Turns the program's arguments into one TLigneCommande: a folder to open, a text to show, or an
 * error. AnalyserLigneCommande declares the options, parses without printing or exiting, then
 * tests the outcomes in a fixed order: parse error, help, version, too many folders. The first
 * that applies fills action and texte and returns, which leaves the display to the caller.
 */
#include "LigneCommande.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>

QString CommandeKolvo() {
  // lower-case as the system's commands are; the Windows program keeps its capital
#ifdef Q_OS_WIN
  return QStringLiteral("Kolvo");
#else
  return QStringLiteral("kolvo");
#endif
}

namespace {

// Qt's help names the program by the path it was started from; the help names the command.
QString Aide(const QCommandLineParser& parseur) {
  QString aide = parseur.helpText();
  if (QCoreApplication::instance() == nullptr || QCoreApplication::arguments().isEmpty()) return aide;
  const QString lance = QCoreApplication::arguments().constFirst();
  // Only a match on the first line is replaced, so the same text further down stays. With no line
  // break finPremiereLigne is -1 and the help comes back unchanged.
  const qsizetype finPremiereLigne = aide.indexOf(u'\n');
  const qsizetype debut = aide.indexOf(lance);
  if (!lance.isEmpty() && debut >= 0 && debut < finPremiereLigne) aide.replace(debut, lance.size(), CommandeKolvo());
  return aide;
}

// The options that QGuiApplication and QApplication take for themselves.
bool OptionDeQt(const QString& nom) {
  static const QStringList options = {
      "platform",        "platformpluginpath", "platformtheme", "plugin",     "qmljsdebugger",
      "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "reverse",    "session",
      "display",         "geometry",           "style",         "stylesheet", "widgetcount"};
  return options.contains(nom);
}

}  // namespace

TLigneCommande AnalyserLigneCommande(const QStringList& arguments) {
  QCommandLineParser parseur;
  parseur.setApplicationDescription(
      QString::fromUtf8("Affiche les méta-données EXIF et IPTC des photos d'un dossier."));
  const QCommandLineOption optAide({"h", "help"}, QString::fromUtf8("Affiche cette aide."));
  const QCommandLineOption optVersion({"v", "V", "version"}, QString::fromUtf8("Affiche la version."));
  parseur.addOptions({optAide, optVersion});
  // Qt's own options take one dash before a word: "-platform" is not "-p -l -a..."
  parseur.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parseur.addPositionalArgument(QStringLiteral("DOSSIER"),
                                QString::fromUtf8("Le dossier choisi au démarrage, ou une image de ce dossier."),
                                QStringLiteral("[DOSSIER]"));

  TLigneCommande ligne;
  // parse skips the first entry as the program's name, so an empty list gets one put in.
  if (!parseur.parse(arguments.isEmpty() ? QStringList{CommandeKolvo()} : arguments)) {
    ligne.action = TLigneCommande::Action::kErreur;
    ligne.texte = parseur.errorText();
    const QStringList inconnues = parseur.unknownOptionNames();
    // all_of is true for an empty list, hence the first test: an error that names no unknown
    // option is not put down to Qt. -style together with --foo gives false, since foo is not in
    // the list.
    ligne.optionsDeQt = !inconnues.isEmpty() && std::all_of(inconnues.begin(), inconnues.end(), OptionDeQt);
    return ligne;
  }
  // Help goes before version and before the count of folders: "-h -v a b" still gives the help.
  if (parseur.isSet(optAide)) {
    ligne.action = TLigneCommande::Action::kAide;
    ligne.texte = Aide(parseur);
    return ligne;
  }
  if (parseur.isSet(optVersion)) {
    ligne.action = TLigneCommande::Action::kVersion;
    ligne.texte = CommandeKolvo() + QStringLiteral(" 1.00\n");
    return ligne;
  }
  const QStringList positionnels = parseur.positionalArguments();
  if (positionnels.size() > 1) {
    ligne.action = TLigneCommande::Action::kErreur;
    ligne.texte = QString::fromUtf8("Un seul DOSSIER au plus.");
    return ligne;
  }
  if (!positionnels.isEmpty()) ligne.chemin = positionnels.front();
  return ligne;
}
