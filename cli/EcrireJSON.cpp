#include "EcrireJSON.h"

#include <cstring>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <locale.h>

#include "metadata/Texte.h"

namespace {

bool EstMultiple(int item) { return item == kMotsCles || item == kCategorieSuppl; }

// The English text of a system error, whatever the user's locale.
std::string TexteErreurC(int erreur) {
  static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c != static_cast<locale_t>(nullptr) ? ::strerror_l(erreur, c) : "";
}

std::string NomErreur(int erreur) {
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
  TReglagesRegionaux reglages;
  reglages.separateurDecimal = ".";
  reglages.formatDateCourte = "dd/MM/yyyy";
  reglages.formatHeureLongue = "HH:mm:ss";
  return reglages;
}

TEcrivainJSON::TEcrivainJSON(std::ostream& sortie, const std::bitset<kNbItems>& items) : sortie_(sortie) {
  for (int k = 0; k < kNbItems; ++k) {
    if (!items[static_cast<std::size_t>(k)]) continue;
    items_.push_back(k);
    cles_.push_back(", " + ChaineJSON(LibellesMD[static_cast<std::size_t>(k)]) + ": ");
  }
}

void TEcrivainJSON::Image(const TEnrNCI& image, const TEnrImage& enr) {
  texte_ = objetEcrit_ ? ",\n  {\"Chemin\": " : "[\n  {\"Chemin\": ";
  const std::string chemin = image.Chemin + image.Nom;
  texte_ += ChaineJSON(chemin);
  if (!EstUtf8Strict(chemin)) {
    const QByteArray base64 = QByteArray::fromStdString(chemin).toBase64();
    texte_.append(", \"Chemin (base64)\": \"").append(base64.constData(), static_cast<std::size_t>(base64.size()));
    texte_ += '"';
  }
  if (enr.erreurLecture != 0) {
    texte_ += ", \"Erreur\": " + ChaineJSON(NomErreur(enr.erreurLecture));
    texte_ += ", \"Erreur, texte\": " + ChaineJSON(TexteErreurC(enr.erreurLecture));
  }
  // an image that could not be read has no values, not even the orientation's default
  const bool lue = enr.erreurLecture == 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const int k = items_[i];
    texte_ += cles_[i];
    if (!EstMultiple(k)) {
      texte_ += lue ? ChaineJSON(RognerOctets(enr.Item(k))) : "\"\"";
      continue;
    }
    texte_ += '[';
    bool premiere = true;
    for (const std::string_view valeur : lue ? enr.Valeurs(k) : std::vector<std::string_view>{}) {
      if (!premiere) texte_ += ", ";
      texte_ += ChaineJSON(valeur);
      premiere = false;
    }
    texte_ += ']';
  }
  texte_ += '}';
  sortie_.write(texte_.data(), static_cast<std::streamsize>(texte_.size()));
  objetEcrit_ = true;
}

void TEcrivainJSON::Terminer() {
  texte_ = objetEcrit_ ? "\n]\n" : "[]\n";
  sortie_.write(texte_.data(), static_cast<std::streamsize>(texte_.size()));
}
