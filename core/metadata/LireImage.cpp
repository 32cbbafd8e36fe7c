#include "metadata/LireImage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "metadata/Curseur.h"
#include "metadata/Extensions.h"
#include "metadata/LireCRW.h"
#include "metadata/LireEXIF.h"
#include "metadata/LireQuickTime.h"
#include "metadata/LireRecents.h"
#include "metadata/SourceOctets.h"

namespace {

// TIFF-structured raw files and MRW files hold their TIFF header at a fixed position.
constexpr std::int64_t kDebutTIFF = 0;
constexpr std::int64_t kDebutTIFFMRW = 48;
// A RAF file gives the position of its embedded JPEG, which carries the EXIF segment.
constexpr std::uint64_t kPositionDebutJpegRAF = 84;
constexpr bool kEnteteRAFMotorola = true;  // the RAF header is big-endian

constexpr std::string_view kOrientationParDefaut = "1";

// The ".THM" thumbnail beside a ".CRW" file, upper- or lower-case: a JPEG whose EXIF
// segment is richer than the CRW's own records. Empty when there is none.
std::string CompagnonTHM(const std::string& chemin, TFichiersVoisins& voisins) {
  const std::string base = chemin.substr(0, chemin.rfind('.'));
  for (const char* extension : {".THM", ".thm"}) {
    std::string compagnon = base + extension;
    if (voisins.EstFichierRegulier(compagnon)) return compagnon;
  }
  return {};
}

// The image file's bytes, opened only when a reader needs them: a CRW file with a companion
// and a type without reader are never opened.
using AccesFichier = std::function<SourceOctets&()>;

bool LireRAF(SourceOctets& source, TEnrImage& enr, const TReglagesRegionaux& reglages) {
  Curseur curseur(source, kPositionDebutJpegRAF);
  const std::uint32_t debutJpeg = curseur.U32(kEnteteRAFMotorola);
  if (curseur.Echec()) return false;
  return LireEXIFDansJpeg(source, debutJpeg, enr, reglages);
}

bool LireSelonExtension(const std::string& chemin, const AccesFichier& fichier, TEnrImage& enr,
                        const TReglagesRegionaux& reglages, const TOptionsLecture& options, ConteneurLu& conteneur) {
  const TFormat* format = FormatDe(chemin);
  if (format == nullptr || (format->recent != ERecent::kNon && !options.formatsRecents)) return false;
  switch (format->lecteur) {
    case ELecteur::kAPP1: return LireEXIF(fichier(), kChercherAPP1, enr, reglages);
    case ELecteur::kCIFF: {
      const std::string compagnon = options.voisins != nullptr ? CompagnonTHM(chemin, *options.voisins) : std::string();
      if (!compagnon.empty()) {
        const std::unique_ptr<SourceOctetsFichier> thm = options.voisins->Ouvrir(compagnon);
        return thm->Ouvert() && LireEXIF(*thm, kChercherAPP1, enr, reglages);
      }
      return LireCRW(fichier(), enr, reglages);
    }
    case ELecteur::kEnTeteTIFF: return LireEXIF(fichier(), kDebutTIFF, enr, reglages);
    // RW2 and RWL files have a magic number of their own, which the TIFF reader does not check
    case ELecteur::kEnTeteTIFFPanasonic: {
      const bool trouve = LireEXIF(fichier(), kDebutTIFF, enr, reglages);
      if (trouve) CompleterPanasonic(fichier(), enr, reglages);
      return trouve;
    }
    case ELecteur::kMRW: return LireEXIF(fichier(), kDebutTIFFMRW, enr, reglages);
    case ELecteur::kRAF: return LireRAF(fichier(), enr, reglages);
    case ELecteur::kConteneur: return LireEXIFConteneur(*format, fichier(), enr, reglages, conteneur);
    case ELecteur::kFilm: return LireQuickTime(fichier(), enr, reglages);
  }
  return false;
}

void LireImageDepuis(const std::string& chemin, const AccesFichier& fichier, TEnrImage& enr,
                     const TReglagesRegionaux& reglages, const TOptionsLecture& options, ConteneurLu& conteneur) {
  for (int i = kPremierEXIF; i <= kDernierEXIF; ++i) enr.Item(i).clear();
  // a string first: GCC 12 at -O2 warns, wrongly, of an overlap when a view is assigned here
  enr.cOrientation = std::string(kOrientationParDefaut);

  bool trouve = LireSelonExtension(chemin, fichier, enr, reglages, options, conteneur);

  // the orientation is never empty, so it says nothing about the image
  const auto uneValeur = [&enr] {
    for (int i = kPremierEXIF; i <= kDernierEXIF; ++i) {
      if (i != kOrientation && !enr.Item(i).empty()) return true;
    }
    return false;
  };
  bool valeur = uneValeur();
  // some editors write the EXIF tags only as XMP properties
  const TFormat* format = FormatDe(chemin);
  if (!valeur && options.formatsRecents && format != nullptr && format->lecteur != ELecteur::kCIFF &&
      LireEXIFDuXMPDuFichier(*format, fichier(), enr, reglages, conteneur)) {
    trouve = true;
    valeur = uneValeur();
  }
  enr.bEXIF = trouve && valeur;
}

}  // namespace

void LireImage(const std::string& chemin, SourceOctets& fichier, TEnrImage& enr, const TReglagesRegionaux& reglages,
               const TOptionsLecture& options) {
  ConteneurLu conteneur;
  LireImage(chemin, fichier, enr, reglages, options, conteneur);
}

void LireImage(const std::string& chemin, SourceOctets& fichier, TEnrImage& enr, const TReglagesRegionaux& reglages,
               const TOptionsLecture& options, ConteneurLu& conteneur) {
  LireImageDepuis(
      chemin, [&]() -> SourceOctets& { return fichier; }, enr, reglages, options, conteneur);
}
