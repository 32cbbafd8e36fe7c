/*
 * Lets the core make the bytes displayable, then decodes its result as UTF-8 by explicit length.
 */
#include "TexteAffiche.h"

#include <string>

#include "metadata/Texte.h"

QString TexteAffiche(std::string_view octets) {
  const std::string texte = TexteAffichable(octets);
  return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
}
