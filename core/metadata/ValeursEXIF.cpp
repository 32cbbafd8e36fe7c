#include "metadata/ValeursEXIF.h"

#include <algorithm>
#include <cstdint>

#include "metadata/Curseur.h"
#include "metadata/Texte.h"

namespace {

constexpr std::string_view kPrefixeUnicode{"UNICODE\0", 8};
constexpr std::size_t kTailleDate = 19;
constexpr char32_t kRemplacement = 0xFFFD;
constexpr char32_t kBlancMax = 0x20;

const std::uint8_t* OctetsDe(std::string_view texte) { return reinterpret_cast<const std::uint8_t*>(texte.data()); }

// UTF-16 text in the given byte order; an odd last byte is dropped and a lone surrogate
// stands as U+FFFD.
std::u32string DecoderUtf16(std::string_view octets, bool motorola) {
  std::u32string points;
  const std::size_t nbUnites = octets.size() / 2;
  auto unite = [&](std::size_t k) { return DecoderU16(OctetsDe(octets) + 2 * k, motorola); };
  auto estHaute = [](char32_t u) { return u >= 0xD800 && u <= 0xDBFF; };
  auto estBasse = [](char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
  for (std::size_t k = 0; k < nbUnites; ++k) {
    const char32_t u = unite(k);
    if (estHaute(u) && k + 1 < nbUnites && estBasse(unite(k + 1))) {
      points.push_back(0x10000 + ((u - 0xD800) << 10) + (unite(k + 1) - 0xDC00));
      ++k;
    } else if (estHaute(u) || estBasse(u)) {
      points.push_back(kRemplacement);
    } else {
      points.push_back(u);
    }
  }
  return points;
}

// Text as a comment holds it: no control character but the tab and the line breaks.
bool EstTexteCommentaire(char32_t point) {
  return (point >= kBlancMax && point != 0x7F) || point == '\t' || point == '\n' || point == '\r';
}

// A UNICODE comment: decoded, trimmed of characters up to U+0020, cut at a remaining U+0000;
// empty when what is left is not text.
std::string TexteUnicode(std::string_view octets, bool motorola) {
  const std::u32string points = DecoderUtf16(octets, motorola);
  std::size_t debut = 0;
  std::size_t fin = points.size();
  while (debut < fin && points[debut] <= kBlancMax) ++debut;
  while (fin > debut && points[fin - 1] <= kBlancMax) --fin;
  std::string texte;
  for (std::size_t k = debut; k < fin && points[k] != 0; ++k) {
    if (!EstTexteCommentaire(points[k])) return {};
    AjouterUtf8(texte, points[k]);
  }
  return texte;
}

}  // namespace

void EcrireModele(std::string& item, std::string_view octets, bool coupe) {
  item.clear();
  AjouterEnUtf8(item, RognerOctets(AvantZero(coupe ? SansCaractereCoupe(octets) : octets)));
}

void EcrireDate(std::string& item, std::string_view octets) {
  const std::string_view d = AvantZero(octets);
  if (d.size() != kTailleDate) return;
  item.clear();
  item.append(d.substr(8, 2)).append("/").append(d.substr(5, 2)).append("/");
  item.append(d.substr(0, 4)).append(" ").append(d.substr(11, 8));
  RendreUtf8(item, 0);
}

void EcrireCommentaire(std::string& item, std::string_view octets, bool coupe, bool motorola) {
  item.clear();
  if (octets.size() <= kTaillePrefixeCommentaire) return;
  std::string_view texte = octets.substr(kTaillePrefixeCommentaire);
  if (octets.substr(0, kTaillePrefixeCommentaire) == kPrefixeUnicode) {
    // a pair of surrogates split by the cut goes whole
    if (coupe && texte.size() >= 2 &&
        (DecoderU16(OctetsDe(texte.substr(texte.size() - 2)), motorola) & 0xFC00) == 0xD800) {
      texte.remove_suffix(2);
    }
    item = TexteUnicode(texte, motorola);
    return;
  }
  if (coupe) texte = SansCaractereCoupe(texte);
  // some writers put binary data after the prefix: a comment that holds control codes
  // before its first zero byte is no text
  texte = AvantZero(RognerOctets(texte));
  if (!std::ranges::all_of(texte, [](char c) { return EstTexteCommentaire(static_cast<unsigned char>(c)); })) return;
  AjouterEnUtf8(item, texte);
}

void ComposerBalanceBlancs(int balanceBlancs, int sourceLumiere, TEnrImage& enr) {
  if (balanceBlancs == kAucuneValeur) return;
  enr.cBalanceBlancs = NomsBalanceBlancs[static_cast<std::size_t>(balanceBlancs)];
  if (sourceLumiere != kAucuneValeur) {
    enr.cBalanceBlancs.append(" ").append(NomsSourceLumiere[static_cast<std::size_t>(sourceLumiere - 1)]);
  }
}
