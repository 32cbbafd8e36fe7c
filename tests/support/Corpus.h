#pragma once
// The real camera samples beside the project (../shared/corpus/real), when present.

#include <filesystem>
#include <string>

inline std::filesystem::path DossierCorpus() {
  return std::filesystem::path(KOLVO_RACINE_PROJET) / ".." / "shared" / "corpus" / "real";
}

inline bool CorpusPresent() { return std::filesystem::is_directory(DossierCorpus()); }

inline std::string FichierCorpus(const std::string& nom) { return (DossierCorpus() / nom).string(); }
