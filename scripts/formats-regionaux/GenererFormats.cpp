// Writes the table of core/systeme/FormatsRegionaux.cpp: for every locale that Qt knows, the
// short date format and the long time format (without its time-zone part) that QLocale gives,
// under the names a POSIX system sets (LANG=lang_TERRITORY), and each language's own default.
// The program follows these formats on every system where it reads the locale's name, so that
// kolvo-report and the window write the same dates.

#include <QLocale>
#include <QTextStream>

#include <map>
#include <set>
#include <vector>

namespace {

QString SansFuseauHoraire(const QString& format) {
  QString resultat;
  bool citation = false;
  for (const QChar c : format) {
    if (c == u'\'') citation = !citation;
    if (!citation && c == u't') continue;
    resultat.append(c);
  }
  return resultat.simplified();
}

QString Cpp(const QString& texte) {
  QString resultat = "\"";
  for (const char c : texte.toUtf8()) {
    const auto octet = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      resultat += '\\';
      resultat += QChar(octet);
    } else if (octet < 0x20 || octet >= 0x7F) {
      resultat += QString("\\%1").arg(octet, 3, 8, QChar('0'));
    } else {
      resultat += QChar(octet);
    }
  }
  return resultat + "\"";
}

}  // namespace

int main() {
  std::set<QString> noms;
  for (const QLocale& locale :
       QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
    if (locale.language() == QLocale::C) continue;
    const QString langue = QLocale::languageToCode(locale.language());
    noms.insert(langue);
    noms.insert(langue + "_" + QLocale::territoryToCode(locale.territory()));
  }
  std::vector<std::pair<QString, QString>> motifs;  // distinct (date, time) pairs, in order of first use
  std::map<QString, std::size_t> indices;
  std::vector<std::pair<QString, std::size_t>> entrees;
  for (const QString& nom : noms) {
    const QLocale locale(nom);
    const std::pair motif{locale.dateFormat(QLocale::ShortFormat),
                          SansFuseauHoraire(locale.timeFormat(QLocale::LongFormat))};
    const QString cle = motif.first + '\n' + motif.second;
    if (!indices.contains(cle)) {
      indices[cle] = motifs.size();
      motifs.push_back(motif);
    }
    entrees.emplace_back(nom, indices[cle]);
  }
  QTextStream sortie(stdout);
  sortie << "// Made by scripts/formats-regionaux/generer.sh from Qt " << QT_VERSION_STR << "'s locale data.\n";
  sortie << "constexpr TFormatsDates kMotifs[] = {\n";
  for (const auto& [date, heure] : motifs) sortie << "    {" << Cpp(date) << ", " << Cpp(heure) << "},\n";
  sortie << "};\n\n";
  sortie << "// By name, in byte order; the index of the formats in kMotifs.\n";
  sortie << "constexpr TEntreeLangue kLangues[] = {\n";
  for (const auto& [nom, indice] : entrees) sortie << "    {\"" << nom << "\", " << indice << "},\n";
  sortie << "};\n";
  const QLocale c(QLocale::C);
  sortie << "\nconstexpr TFormatsDates kMotifsC = {" << Cpp(c.dateFormat(QLocale::ShortFormat)) << ", "
         << Cpp(SansFuseauHoraire(c.timeFormat(QLocale::LongFormat))) << "};\n";
}
