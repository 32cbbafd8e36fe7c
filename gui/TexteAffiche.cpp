#include "TexteAffiche.h"

#include <string>

#include "metadata/Texte.h"

QString TexteAffiche(std::string_view octets) {
  const std::string utf8 = VersUtf8(octets);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
