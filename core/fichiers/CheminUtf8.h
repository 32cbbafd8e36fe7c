#pragma once
// A path's UTF-8 text as the standard library's path, and back: a path made from a plain
// string takes its bytes in the system's narrow encoding, which on Windows is not UTF-8.

#include <filesystem>
#include <string>

inline std::filesystem::path CheminDepuisUtf8(const std::string& chemin) {
  return std::filesystem::path(std::u8string(chemin.begin(), chemin.end()));
}

inline std::string Utf8DuChemin(const std::filesystem::path& chemin) {
  const std::u8string texte = chemin.u8string();
  return std::string(texte.begin(), texte.end());
}
