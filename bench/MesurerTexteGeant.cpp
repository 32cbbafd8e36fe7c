// Measures the reading of a file that claims a 2 GB text: a 2 GB sparse JPEG (a few KB on
// disk) whose EXIF UserComment claims 2,147,475,456 bytes, with the UNICODE prefix and with
// the ASCII one. Reads each as a report does (EXIF, then IPTC), and gives the time of a
// reading (median and slowest of the runs) and the process's peak memory from the kernel.
//
//   kolvo_mesurer_texte_geant [FOLDER [RUNS]]   (FOLDER: where the files go, /tmp by default)

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>

#include "io/SourceFichier.h"
#include "metadata/LireIPTC.h"
#include "metadata/LireImage.h"

namespace {

using Horloge = std::chrono::steady_clock;

constexpr std::uint64_t kTailleFichier = std::uint64_t{1} << 31;
constexpr std::uint32_t kTailleCommentaire = 2'147'475'456;
constexpr std::uint32_t kOffsetCommentaire = 26;  // from the TIFF header, just after IFD0

void U16(std::string& o, std::uint16_t n) {
  o += static_cast<char>(n & 0xFF);
  o += static_cast<char>(n >> 8);
}

void U32(std::string& o, std::uint32_t n) {
  U16(o, static_cast<std::uint16_t>(n & 0xFFFF));
  U16(o, static_cast<std::uint16_t>(n >> 16));
}

// SOI, then an APP1 segment holding little-endian TIFF data whose IFD0 has one entry, the
// UserComment, whose payload begins with the given bytes; the rest of the 2 GB is a hole.
void EcrireFichier(const std::string& chemin, std::string_view debutCommentaire) {
  std::string tiff = "II";
  U16(tiff, 42);
  U32(tiff, 8);
  U16(tiff, 1);
  U16(tiff, 0x9286);
  U16(tiff, 7);
  U32(tiff, kTailleCommentaire);
  U32(tiff, kOffsetCommentaire);
  U32(tiff, 0);
  tiff += debutCommentaire;
  std::string jpeg = "\xFF\xD8\xFF\xE1";
  const std::size_t longueur = 2 + 6 + tiff.size();
  jpeg += static_cast<char>(longueur >> 8);
  jpeg += static_cast<char>(longueur & 0xFF);
  jpeg += std::string_view("Exif\0\0", 6);
  jpeg += tiff;
  std::ofstream(chemin, std::ios::binary).write(jpeg.data(), static_cast<std::streamsize>(jpeg.size()));
  std::filesystem::resize_file(chemin, kTailleFichier);
}

long PicMemoireKo() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dossier = argc > 1 ? argv[1] : "/tmp";
  const int tours = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;

  std::string unicode("UNICODE\0", 8);
  for (const char c : std::string_view("Bonjour")) unicode += {c, '\0'};
  const struct {
    const char* nom;
    std::string debut;
  } cas[] = {{"UNICODE", unicode}, {"ASCII", std::string("ASCII\0\0\0Bonjour", 15)}};

  std::printf("peak memory before any reading: %ld KB\n", PicMemoireKo());
  const TReglagesRegionaux reglages = ReglagesFrancais();
  for (const auto& c : cas) {
    const std::string chemin = (dossier / "kolvo-texte-geant.jpg").string();
    EcrireFichier(chemin, c.debut);
    std::vector<double> ms;
    std::string commentaire;
    for (int i = 0; i < tours; ++i) {
      TEnrImage enr;
      const Horloge::time_point debut = Horloge::now();
      // each reader opens the file on its own
      SourceFichier pourEXIF(chemin);
      LireImage(chemin, pourEXIF, enr, reglages);
      SourceFichier pourIPTC(chemin);
      LireIPTC(pourIPTC, enr);
      ms.push_back(std::chrono::duration<double, std::milli>(Horloge::now() - debut).count());
      commentaire = enr.cCommentaire;
    }
    std::filesystem::remove(chemin);
    std::sort(ms.begin(), ms.end());
    std::printf(
        "%-8s 2 GB sparse file, comment claims %u bytes: comment \"%s\", %d readings, median %.3f ms, "
        "slowest %.3f ms; peak memory of the process so far %ld KB\n",
        c.nom, kTailleCommentaire, commentaire.c_str(), tours, ms[ms.size() / 2], ms.back(), PicMemoireKo());
  }
  return 0;
}
