#include "metadata/LireEXIF.h"

#include <array>

#include "metadata/Curseur.h"
#include "metadata/LireTIFF.h"
#include "metadata/Marqueurs.h"

namespace {

using Signature4 = std::array<std::uint8_t, 4>;
constexpr Signature4 kSignatureExif = {'E', 'x', 'i', 'f'};
constexpr std::uint64_t kTailleFinSignatureExif = 2;
constexpr std::uint16_t kLongueurAPP1Min = kTailleChampLongueur + 6 + 8;  // "Exif\0\0" and a TIFF header

// Moves the cursor onto the TIFF header of the first APP1 segment met by the marker walk;
// finSegment is where that segment ends. The directories are read wherever their offsets
// lead, the values only inside the segment.
bool AllerEnteteApp1(Curseur& curseur, bool depuisDebut, std::uint64_t& finSegment) {
  if (!ChercherMarqueur(curseur, depuisDebut, kMarqueurAPP1)) return false;
  const std::uint64_t tete = curseur.Position();
  const std::uint16_t longueur = curseur.U16BE();
  // a length that does not even hold the TIFF header is no bound
  finSegment = longueur < kLongueurAPP1Min ? UINT64_MAX : tete + longueur;
  Signature4 signature{};
  curseur.Lire(signature.size(), signature.data());
  curseur.Sauter(kTailleFinSignatureExif);
  return curseur.Ok() && signature == kSignatureExif;
}

}  // namespace

bool LireEXIF(SourceOctets& source, std::int64_t debut, TEnrImage& enr, const TReglagesRegionaux& reglages) {
  Curseur curseur(source);
  // TIFF data at a fixed position run to the end of the file
  std::uint64_t finBloc = UINT64_MAX;
  if (debut == kChercherAPP1) {
    if (!AllerEnteteApp1(curseur, true, finBloc)) return false;
  } else if (debut >= 0) {
    curseur.Aller(static_cast<std::uint64_t>(debut));
  } else {
    return false;
  }
  return LireTIFF(curseur, finBloc, enr, reglages);
}

bool LireEXIFDansJpeg(SourceOctets& source, std::uint64_t debutJpeg, TEnrImage& enr,
                      const TReglagesRegionaux& reglages) {
  // checked first so that the start past the SOI marker cannot wrap
  if (debutJpeg > source.Taille()) return false;
  Curseur curseur(source, debutJpeg + kPositionApresSOI);
  std::uint64_t finSegment = 0;
  if (!AllerEnteteApp1(curseur, false, finSegment)) return false;
  return LireTIFF(curseur, finSegment, enr, reglages);
}
