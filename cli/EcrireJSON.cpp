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

void TEcrivainJSON::Ligne(const TVueBrute& brut, std::size_t ligne) {
  if (!enteteLue_) {
    for (std::size_t k = 0; k < brut.NbChamps(ligne); ++k) cles_.push_back(ChaineJSON(brut.Champ(ligne, k)));
    enteteLue_ = true;
    return;
  }
  texte_ = objetEcrit_ ? ",\n  {" : "[\n  {";
  for (std::size_t k = 0; k < brut.NbChamps(ligne) && k < cles_.size(); ++k) {
    if (k > 0) texte_ += ", ";
    texte_ += cles_[k];
    texte_ += ": ";
    texte_ += ChaineJSON(brut.ChampExact(ligne, k));
  }
  texte_ += '}';
  sortie_.write(texte_.data(), static_cast<std::streamsize>(texte_.size()));
  objetEcrit_ = true;
}

void TEcrivainJSON::Terminer() {
  texte_ = objetEcrit_ ? "\n]\n" : "[]\n";
  sortie_.write(texte_.data(), static_cast<std::streamsize>(texte_.size()));
}

void EcrireJSON(std::ostream& sortie, const TRapport& rapport) {
  TEcrivainJSON json(sortie);
  for (std::size_t i = 0; i < rapport.brut.NbLignes(); ++i) json.Ligne(rapport.brut, i);
  json.Terminer();
}
