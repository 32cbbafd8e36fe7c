#pragma once
// Paths are UTF-8 inside the program on every system, as the core takes them; Qt's own file
// name encoding is the ANSI code page on Windows, and a narrow std::filesystem path is taken
// in that code page too. On POSIX systems these are the bytes as they stand.

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <string>

inline std::string CheminOctets(const QString& chemin) { return chemin.toUtf8().toStdString(); }

inline QString CheminTexte(const std::string& octets) { return QString::fromUtf8(QByteArray::fromStdString(octets)); }

inline std::filesystem::path CheminSysteme(const std::string& octets) {
  return std::filesystem::path(std::u8string(octets.begin(), octets.end()));
}

inline std::string OctetsDuChemin(const std::filesystem::path& chemin) {
  const std::u8string texte = chemin.u8string();
  return std::string(texte.begin(), texte.end());
}
