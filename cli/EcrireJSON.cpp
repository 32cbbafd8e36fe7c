#include "EcrireJSON.h"

#include <algorithm>
#include <cstdint>

#include "SystemeCommande.h"
#include "metadata/SourceOctets.h"
#include "metadata/Texte.h"

namespace {

// The English text of a system error, whatever the user's locale.
std::string TexteErreurC(int erreur) {
  if (erreur == kErreurPasFichierOrdinaire) return "Not a regular file";
  return TexteErreurSysteme(erreur);
}

// A file that is no regular file has no errno: it takes a name of the same form.
std::string NomErreur(int erreur) {
  if (erreur == kErreurPasFichierOrdinaire) return "ENOTREG";
  return NomErreurSysteme(erreur);
}

// The bytes in base64 (RFC 4648), with its padding.
std::string Base64(std::string_view octets) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string texte;
  for (std::size_t i = 0; i < octets.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, octets.size() - i);
    std::uint32_t bloc = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      bloc = bloc << 8 | (k < n ? static_cast<unsigned char>(octets[i + k]) : 0u);
    }
    for (std::size_t k = 0; k < 4; ++k) texte += k <= n ? kAlphabet[bloc >> (18 - 6 * k) & 0x3F] : '=';
  }
  return texte;
}

}  // namespace

std::string ChaineJSON(std::string_view octets) {
  // the short escapes where JSON has one, \u00xx in lower case for the other control
  // characters, every other character as it is: the bytes that programs have always read here
  static constexpr char kChiffres[] = "0123456789abcdef";
  std::string json = "\"";
  for (const char c : VersUtf8(octets)) {
    switch (c) {
      case '"': json += "\\\""; break;
      case '\\': json += "\\\\"; break;
      case '\b': json += "\\b"; break;
      case '\f': json += "\\f"; break;
      case '\n': json += "\\n"; break;
      case '\r': json += "\\r"; break;
      case '\t': json += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          json += "\\u00";
          json += kChiffres[static_cast<unsigned char>(c) >> 4];
          json += kChiffres[static_cast<unsigned char>(c) & 0xF];
        } else {
          json += c;
        }
    }
  }
  return json + '"';
}

TReglagesRegionaux ReglagesJSON() {
  // strings built rather than assigned: GCC 12 at -O2 warns, wrongly, of an overlap in the
  // assignment of a literal
  return TReglagesRegionaux{
      .separateurDecimal = ".", .formatDateCourte = "dd/MM/yyyy", .formatHeureLongue = "HH:mm:ss"};
}

TEcrivainJSON::TEcrivainJSON(std::ostream& sortie, const std::bitset<kNbItems>& items) : FSortie(sortie) {
  for (int k = 0; k < kNbItems; ++k) {
    if (!items[static_cast<std::size_t>(k)]) continue;
    FItems.push_back(k);
    FCles.push_back(", " + ChaineJSON(LibellesMD[static_cast<std::size_t>(k)]) + ": ");
  }
}

void TEcrivainJSON::Image(const TEnrNCI& image, const TEnrImage& enr) {
  FTexte = FObjetEcrit ? ",\n  {\"Chemin\": " : "[\n  {\"Chemin\": ";
  const std::string chemin = image.Chemin + image.Nom;
  FTexte += ChaineJSON(chemin);
  if (!EstUtf8Strict(chemin)) {
    FTexte += ", \"Chemin (base64)\": \"" + Base64(chemin) + '"';
  }
  if (enr.erreurLecture != 0) {
    FTexte += ", \"Erreur\": " + ChaineJSON(NomErreur(enr.erreurLecture));
    FTexte += ", \"Erreur, texte\": " + ChaineJSON(TexteErreurC(enr.erreurLecture));
  }
  // an image that could not be read has no values, not even the orientation's default
  const bool lue = enr.erreurLecture == 0;
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    const int k = FItems[i];
    FTexte += FCles[i];
    if (!EstRepetable(k)) {
      FTexte += lue ? ChaineJSON(RognerOctets(enr.Item(k))) : "\"\"";
      continue;
    }
    FTexte += '[';
    bool premiere = true;
    for (const std::string_view valeur : lue ? enr.Valeurs(k) : std::vector<std::string_view>{}) {
      if (!premiere) FTexte += ", ";
      FTexte += ChaineJSON(valeur);
      premiere = false;
    }
    FTexte += ']';
  }
  FTexte += '}';
  FSortie.write(FTexte.data(), static_cast<std::streamsize>(FTexte.size()));
  FObjetEcrit = true;
}

void TEcrivainJSON::Terminer() {
  FTexte = FObjetEcrit ? "\n]\n" : "[]\n";
  FSortie.write(FTexte.data(), static_cast<std::streamsize>(FTexte.size()));
}
