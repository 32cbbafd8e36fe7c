#include "EcrireJSON.h"

#include <cstring>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <locale.h>

#include "metadata/SourceOctets.h"
#include "metadata/Texte.h"

namespace {

// The English text of a system error, whatever the user's locale.
std::string TexteErreurC(int erreur) {
  if (erreur == kErreurPasFichierOrdinaire) return "Not a regular file";
  static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c != static_cast<locale_t>(nullptr) ? ::strerror_l(erreur, c) : "";
}

// A file that is no regular file has no errno: it takes a name of the same form.
std::string NomErreur(int erreur) {
  if (erreur == kErreurPasFichierOrdinaire) return "ENOTREG";
  const char* nom = ::strerrorname_np(erreur);
  return nom != nullptr ? nom : std::to_string(erreur);
}

}  // namespace

std::string ChaineJSON(std::string_view octets) {
  const std::string texte = VersUtf8(octets);
  // A JSON object of Qt sorts its keys, and the items' order matters here: each string is
  // escaped alone, as the one element of an array, and the array's brackets taken off.
  const QJsonArray tableau{QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()))};
  const QByteArray json = QJsonDocument(tableau).toJson(QJsonDocument::Compact);
  return json.sliced(1, json.size() - 2).toStdString();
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
    const QByteArray base64 = QByteArray::fromStdString(chemin).toBase64();
    FTexte.append(", \"Chemin (base64)\": \"").append(base64.constData(), static_cast<std::size_t>(base64.size()));
    FTexte += '"';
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
