#include "EcrireJSON.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <vector>

#include "metadata/Texte.h"

std::string ChaineJSON(std::string_view octets) {
  const std::string texte = VersUtf8(octets);
  // A JSON object of Qt sorts its keys, and the items' order matters here: each string is
  // escaped alone, as the one element of an array, and the array's brackets taken off.
  const QJsonArray tableau{QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()))};
  const QByteArray json = QJsonDocument(tableau).toJson(QJsonDocument::Compact);
  return json.sliced(1, json.size() - 2).toStdString();
}

void EcrireJSON(std::ostream& sortie, const TRapport& rapport) {
  const TVueBrute& brut = rapport.brut;
  std::vector<std::string> cles;
  if (brut.NbLignes() > 0) {
    for (std::size_t k = 0; k < brut.NbChamps(0); ++k) cles.push_back(ChaineJSON(brut.Champ(0, k)));
  }
  std::string texte = "[";
  for (std::size_t i = 1; i < brut.NbLignes(); ++i) {
    texte += i == 1 ? "\n  {" : ",\n  {";
    for (std::size_t k = 0; k < brut.NbChamps(i) && k < cles.size(); ++k) {
      if (k > 0) texte += ", ";
      texte += cles[k];
      texte += ": ";
      texte += ChaineJSON(brut.Champ(i, k));
    }
    texte += '}';
    sortie.write(texte.data(), static_cast<std::streamsize>(texte.size()));
    texte.clear();
  }
  texte += brut.NbLignes() > 1 ? "\n]\n" : "]\n";
  sortie.write(texte.data(), static_cast<std::streamsize>(texte.size()));
}
