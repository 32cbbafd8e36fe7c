#pragma once
// Seed files for the fuzz targets, made by the same builders as the tests' fixtures.

#include <filesystem>
#include <string>

#include "Octets.h"

void EcrireGraine(const std::filesystem::path& dossier, const std::string& nom, const Octets& octets);

// Each writes the seeds of its targets into dossier/<target>/.
void EcrireGrainesEXIF(const std::filesystem::path& dossier);  // fuzz_exif_jpeg, fuzz_exif_tiff
void EcrireGrainesCRW(const std::filesystem::path& dossier);   // fuzz_crw
void EcrireGrainesIPTC(const std::filesystem::path& dossier);  // fuzz_iptc
void EcrireGrainesBalisage(const std::filesystem::path& dossier);  // fuzz_balisage
// fuzz_isobmff, fuzz_riff, fuzz_png, fuzz_jxl, fuzz_xmp
void EcrireGrainesRecents(const std::filesystem::path& dossier);
