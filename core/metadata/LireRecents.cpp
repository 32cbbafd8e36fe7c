#include "metadata/LireRecents.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "metadata/ChampsIFD0.h"
#include "metadata/Conteneurs.h"
#include "metadata/Curseur.h"
#include "metadata/Extensions.h"
#include "metadata/LireEXIF.h"
#include "metadata/LireIPTC.h"
#include "metadata/LireXMP.h"
#include "metadata/Marqueurs.h"

namespace {

constexpr std::uint16_t kTagIPTCNAA = 0x83BB;
constexpr std::uint16_t kTagXMP = 0x02BC;
// Canon maker note: the camera settings and shot information arrays of 16-bit values.
constexpr std::uint16_t kTagCanonReglages = 0x0001;
constexpr std::uint16_t kTagCanonPrise = 0x0004;
constexpr std::size_t kIndiceISOReglages = 16;
constexpr std::size_t kIndiceISOAuto = 1;
constexpr std::size_t kIndiceISOBase = 2;
constexpr std::uint16_t kTypeShort = 3;
constexpr std::uint16_t kTagISOPanasonic = 0x0017;
constexpr std::uint16_t kTagJpegPanasonic = 0x002E;
// What the JPEG embedded in a Panasonic raw may add: every EXIF item but the orientation,
// which the raw's own directory gives for the raw's image.
constexpr auto kItemsDuJpegPanasonic = [] {
  std::array<int, kDernierEXIF - kPremierEXIF> items{};
  std::size_t n = 0;
  for (int i = kPremierEXIF; i <= kDernierEXIF; ++i) {
    if (i != kOrientation) items[n++] = i;
  }
  return items;
}();
constexpr std::uint16_t kISOEnClair = 0x4000;
constexpr std::uint16_t kMasqueISOEnClair = 0x3FFF;
// The coded speeds of the camera settings, from 16 (ISO 50) on.
constexpr std::uint16_t kPremierCodeISO = 16;
constexpr std::array<int, 5> kISOCodees = {50, 100, 200, 400, 800};

// XMP packets are a few kilobytes; one larger than this is not read.
constexpr std::uint64_t kTailleXMPMax = 16 * 1024 * 1024;
constexpr std::string_view kSignatureXMPJpeg{"http://ns.adobe.com/xap/1.0/\0", 29};
constexpr std::uint8_t kMarqueurSOS = 0xDA;
constexpr std::uint8_t kMarqueurEOI = 0xD9;
constexpr unsigned kSegmentsMax = 1024;

const MetadonneesConteneur& Conteneur(const TFormat& format, SourceOctets& fichier, ConteneurLu& conteneur) {
  if (!conteneur) conteneur = format.conteneur(fichier);
  return *conteneur;
}

// The values of a SHORT array field, as many as asked, or nothing.
std::optional<std::uint16_t> ValeurCourte(SourceOctets& source, const IFD0& ifd0, std::uint16_t etiquette,
                                          std::size_t indice) {
  const ChampTIFF* champ = Champ(ifd0, etiquette);
  if (champ == nullptr || champ->type != kTypeShort || indice >= champ->nombre) return std::nullopt;
  Curseur c(source);
  c.Aller(champ->charge.debut + 2 * indice);
  const std::uint16_t valeur = c.U16(ifd0.motorola);
  if (c.Echec()) return std::nullopt;
  return valeur;
}

// The ISO speed of a Canon maker note: the camera settings' value when it is one; when the
// camera chose it, the base speed of the shot times its automatic factor, both kept as
// 32 times their base-2 logarithm (speed 100 for 0).
std::optional<int> ISOCanon(SourceOctets& note) {
  const std::optional<IFD0> ifd0 = LireChampsIFD0(note, {kTagCanonReglages, kTagCanonPrise});
  if (!ifd0) return std::nullopt;
  if (const auto code = ValeurCourte(note, *ifd0, kTagCanonReglages, kIndiceISOReglages)) {
    if ((*code & kISOEnClair) != 0 && *code != 0x7FFF) return *code & kMasqueISOEnClair;
    if (*code >= kPremierCodeISO && *code < kPremierCodeISO + kISOCodees.size()) {
      return kISOCodees[*code - kPremierCodeISO];
    }
  }
  const auto base = ValeurCourte(note, *ifd0, kTagCanonPrise, kIndiceISOBase);
  if (!base || *base == 0) return std::nullopt;
  const auto automatique = ValeurCourte(note, *ifd0, kTagCanonPrise, kIndiceISOAuto);
  const double logBase = static_cast<std::int16_t>(*base) / 32.0;
  const double logAuto = automatique ? static_cast<std::int16_t>(*automatique) / 32.0 : 0.0;
  const double iso = 100.0 / 32.0 * std::exp2(logBase + logAuto);
  if (!(iso >= 1.0 && iso < 1e7)) return std::nullopt;
  return static_cast<int>(std::lround(iso));
}

// The datasets of an IPTC block, walked from the first tag of record 2 as the IPTC reader
// walks its segment; true when they gave an item.
bool LireBlocIPTC(std::string_view bloc, TEnrImage& enr) {
  const char premier[] = {0x1C, 0x02};
  const std::size_t tag = bloc.find(std::string_view(premier, 2));
  if (tag == std::string_view::npos) return false;
  for (std::size_t pos = tag + 1; pos <= bloc.size() && bloc.size() - pos >= 4;) LireDataSet(bloc, pos, enr);
  PoserDrapeauxIPTC(enr);
  return enr.bIPTC;
}

// The XMP packet of a JPEG file: the first APP1 segment that carries the XMP signature,
// before the image data.
std::optional<BlocMetadonnees> XMPJpeg(SourceOctets& fichier) {
  Curseur c(fichier, kPositionApresSOI);
  ParcoursSegments segments(c);
  std::uint8_t code = 0;
  std::uint16_t longueur = 0;
  for (unsigned n = 0; n < kSegmentsMax && segments.Suivant(code); ++n) {
    if (code == kMarqueurSOS || code == kMarqueurEOI || !segments.Longueur(longueur)) break;
    const std::uint64_t taille = longueur - kTailleChampLongueur;
    if (code == kMarqueurAPP1 && taille > kSignatureXMPJpeg.size()) {
      std::string tampon;
      if (c.Vue(kSignatureXMPJpeg.size(), tampon) == kSignatureXMPJpeg) {
        return BlocMetadonnees{c.Position(), taille - kSignatureXMPJpeg.size(), {}};
      }
    }
    segments.Passer();
  }
  return std::nullopt;
}

bool LireXMPDuBloc(SourceOctets& fichier, const BlocMetadonnees& bloc, TEnrImage& enr) {
  const std::optional<std::string> paquet = OctetsDuBloc(fichier, bloc, kTailleXMPMax);
  return paquet && LireXMP(*paquet, enr);
}

// NAME.xmp beside the image, its extension in any case; empty when there is none.
std::string Sidecar(const std::string& chemin, TFichiersVoisins& voisins) {
  const std::size_t barre = chemin.rfind('/');
  const std::size_t point = chemin.rfind('.');
  const std::string base =
      point == std::string::npos || (barre != std::string::npos && point < barre) ? chemin : chemin.substr(0, point);
  for (unsigned casse = 0; casse < 8; ++casse) {
    std::string sidecar = base + ".";
    for (unsigned i = 0; i < 3; ++i) {
      const char lettre = "xmp"[i];
      sidecar += (casse >> i & 1) != 0 ? static_cast<char>(lettre - 'a' + 'A') : lettre;
    }
    if (voisins.EstFichierRegulier(sidecar)) return sidecar;
  }
  return {};
}

// The file's own XMP packet: the XMP field of a TIFF-structured file, the XMP segment of a
// JPEG, a container's box, chunk or item.
std::optional<BlocMetadonnees> XMPDuFichier(const TFormat& format, SourceOctets& fichier, ConteneurLu& conteneur) {
  if (format.structure == Structure::kTIFF) {
    const std::optional<IFD0> ifd0 = LireChampsIFD0(fichier, {kTagXMP});
    const ChampTIFF* champ = ifd0 ? Champ(*ifd0, kTagXMP) : nullptr;
    return champ != nullptr ? std::optional(champ->charge) : std::nullopt;
  }
  if (format.structure == Structure::kJPEG) return XMPJpeg(fichier);
  if (format.conteneur != nullptr) return Conteneur(format, fichier, conteneur).xmp;
  return std::nullopt;
}

}  // namespace

bool LireEXIFDuXMPDuFichier(const TFormat& format, SourceOctets& fichier, TEnrImage& enr,
                            const TReglagesRegionaux& reglages, ConteneurLu& conteneur) {
  const std::optional<BlocMetadonnees> xmp = XMPDuFichier(format, fichier, conteneur);
  if (!xmp) return false;
  const std::optional<std::string> paquet = OctetsDuBloc(fichier, *xmp, kTailleXMPMax);
  return paquet && LireEXIFDuXMP(*paquet, enr, reglages);
}

bool LireEXIFConteneur(const TFormat& format, SourceOctets& fichier, TEnrImage& enr, const TReglagesRegionaux& reglages,
                       ConteneurLu& lu) {
  if (format.conteneur == nullptr) return false;
  const MetadonneesConteneur& conteneur = Conteneur(format, fichier, lu);
  bool trouve = false;
  for (const BlocMetadonnees& bloc : conteneur.tiff) {
    const std::unique_ptr<SourceOctets> tiff = SourceDuBloc(fichier, bloc);
    if (LireEXIF(*tiff, 0, enr, reglages)) trouve = true;
  }
  if (trouve && enr.cISO.empty() && conteneur.noteCanon) {
    const std::unique_ptr<SourceOctets> note = SourceDuBloc(fichier, *conteneur.noteCanon);
    if (const std::optional<int> iso = ISOCanon(*note)) enr.cISO = std::to_string(*iso);
  }
  return trouve;
}

void CompleterPanasonic(SourceOctets& fichier, TEnrImage& enr, const TReglagesRegionaux& reglages) {
  const bool manque = std::ranges::any_of(kItemsDuJpegPanasonic, [&enr](int i) { return enr.Item(i).empty(); });
  if (!manque) return;
  const std::optional<IFD0> ifd0 = LireChampsIFD0(fichier, {kTagISOPanasonic, kTagJpegPanasonic});
  if (!ifd0) return;
  if (enr.cISO.empty()) {
    if (const auto iso = ValeurCourte(fichier, *ifd0, kTagISOPanasonic, 0)) enr.cISO = std::to_string(*iso);
  }
  // the field's payload is the JPEG: read as a file of its own, it cannot lead outside it
  const ChampTIFF* jpeg = Champ(*ifd0, kTagJpegPanasonic);
  if (jpeg == nullptr) return;
  const std::unique_ptr<SourceOctets> source = SourceDuBloc(fichier, jpeg->charge);
  TEnrImage duJpeg;
  if (!LireEXIF(*source, kChercherAPP1, duJpeg, reglages)) return;
  for (const int i : kItemsDuJpegPanasonic) {
    if (enr.Item(i).empty()) enr.Item(i) = std::move(duJpeg.Item(i));
  }
}

void LireIPTCAutresSources(const std::string& chemin, SourceOctets& fichier, TEnrImage& enr, ConteneurLu& conteneur,
                           TFichiersVoisins* voisins) {
  const TFormat* format = FormatDe(chemin);
  const Structure structure = format != nullptr ? format->structure : Structure::kAucune;
  std::optional<BlocMetadonnees> xmp;
  if (structure == Structure::kTIFF) {
    if (const std::optional<IFD0> ifd0 = LireChampsIFD0(fichier, {kTagIPTCNAA, kTagXMP})) {
      if (const ChampTIFF* iptc = Champ(*ifd0, kTagIPTCNAA)) {
        const std::optional<std::string> bloc = OctetsDuBloc(fichier, iptc->charge, kTailleXMPMax);
        if (bloc && LireBlocIPTC(*bloc, enr)) return;
      }
      if (const ChampTIFF* champ = Champ(*ifd0, kTagXMP)) xmp = champ->charge;
    }
  } else if (structure == Structure::kJPEG) {
    xmp = XMPJpeg(fichier);
  } else if (format != nullptr && format->conteneur != nullptr) {
    const MetadonneesConteneur& lu = Conteneur(*format, fichier, conteneur);
    if (lu.iptc) {
      const std::optional<std::string> bloc = OctetsDuBloc(fichier, *lu.iptc, kTailleXMPMax);
      if (bloc && LireBlocIPTC(*bloc, enr)) return;
    }
    xmp = lu.xmp;
  }
  bool lu = xmp && LireXMPDuBloc(fichier, *xmp, enr);
  if (!lu && voisins != nullptr) {
    const std::string voisin = Sidecar(chemin, *voisins);
    if (!voisin.empty()) {
      const std::unique_ptr<SourceOctetsFichier> source = voisins->Ouvrir(voisin);
      lu = source->Ouvert() && LireXMPDuBloc(*source, BlocMetadonnees{0, source->Taille(), {}}, enr);
      if (source->Erreur() != 0) {
        enr.erreurAnnexe = source->Erreur();
        enr.annexeIllisible = voisin;
      }
    }
  }
  if (lu) PoserDrapeauxIPTC(enr);
}
