#pragma once
// Seed files for the fuzz targets, made by the same builders as the tests' fixtures.

#include <filesystem>
#include <string>

#include "Octets.h"

void EcrireGraine(const std::filesystem::path& dossier, const std::string& nom, const Octets& octets);
// The seed of fuzz_formats for a file of the name's format: its format's place, then the file.
void EcrireGraineFormat(const std::filesystem::path& dossier, const std::string& nom, const Octets& fichier);

// Each writes the seeds of its targets into dossier/<target>/.
void EcrireGrainesEXIF(const std::filesystem::path& dossier);      // fuzz_exif_jpeg, fuzz_exif_tiff, fuzz_formats
void EcrireGrainesCRW(const std::filesystem::path& dossier);       // fuzz_crw, fuzz_formats
void EcrireGrainesIPTC(const std::filesystem::path& dossier);      // fuzz_iptc
void EcrireGrainesBalisage(const std::filesystem::path& dossier);  // fuzz_balisage
// fuzz_formats (with the other writers' files), fuzz_xmp
void EcrireGrainesRecents(const std::filesystem::path& dossier);
