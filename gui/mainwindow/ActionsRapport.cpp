#include "mainwindow/ActionsRapport.h"

#include <cstring>

QString TexteErreur(const std::error_code& erreur) {
  // strerror follows LC_MESSAGES, which the program's locale set at start
  if (erreur.category() == std::generic_category() || erreur.category() == std::system_category()) {
    return QString::fromLocal8Bit(std::strerror(erreur.value()));
  }
  return QString::fromStdString(erreur.message());
}
