/*
 * Turns raw bytes into UTF-8 and makes control characters visible. A range is judged as a whole:
 * strict UTF-8 is kept, anything else is decoded byte by byte as Windows-1252, with RendreUtf8
 * doing the work for VersUtf8 and AjouterEnUtf8. TexteAffichable decodes first and then replaces
 * the control characters, because decoding can itself produce C1 characters.
 */
#include "metadata/Texte.h"

#include <array>
#include <cstdint>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; its five undefined bytes keep
// their C1 code points.
constexpr std::array<char16_t, 32> kWindows1252_80_9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The bytes that AjouterVisible looks at: the C0 characters but the tab, DEL, and 0xC2, the
// lead byte of the UTF-8 form of every C1 character. Every byte of every name and value
// written is looked up here.
constexpr std::array<bool, 256> kControle = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[static_cast<std::size_t>(c)] = c != '\t';
  table[0x7F] = true;
  table[0xC2] = true;
  return table;
}();

bool EstControle(char c, bool sautsGardes) {
  return kControle[static_cast<unsigned char>(c)] && !(sautsGardes && (c == '\n' || c == '\r'));
}

// 0xC2 also leads ordinary characters such as C2 A9, so the second byte decides; a 0xC2 that ends
// the text is no C1 character.
bool EstC1(std::string_view octets, std::size_t i) {
  return i + 1 < octets.size() && static_cast<unsigned char>(octets[i]) == 0xC2 &&
         static_cast<unsigned char>(octets[i + 1]) <= 0x9F && static_cast<unsigned char>(octets[i + 1]) >= 0x80;
}

}  // namespace

bool EstVisible(std::string_view octets, bool sautsGardes) {
  for (std::size_t i = 0; i < octets.size(); ++i) {
    if (!EstControle(octets[i], sautsGardes)) continue;
    if (static_cast<unsigned char>(octets[i]) != 0xC2 || EstC1(octets, i)) return false;
  }
  return true;
}

void AjouterVisible(std::string& texte, std::string_view octets, bool sautsGardes) {
  std::size_t debut = 0;
  for (std::size_t i = 0; i < octets.size(); ++i) {
    if (!EstControle(octets[i], sautsGardes)) continue;
    const unsigned char c = static_cast<unsigned char>(octets[i]);
    // Left in the pending run, which is copied with the next replacement or at the end.
    if (c == 0xC2 && !EstC1(octets, i)) continue;
    texte.append(octets.data() + debut, i - debut);
    if (c == 0xC2) {
      static constexpr char kChiffres[] = "0123456789ABCDEF";
      // EstC1 has checked that this second byte exists; stepping over it keeps it out of the next
      // run.
      const unsigned char code = static_cast<unsigned char>(octets[++i]);
      texte += "\\x";
      texte += kChiffres[code >> 4];
      texte += kChiffres[code & 0xF];
    } else {
      AjouterUtf8(texte, c == 0x7F ? char32_t{0x2421} : char32_t{0x2400} + c);
    }
    debut = i + 1;
  }
  texte.append(octets.data() + debut, octets.size() - debut);
}

std::string TexteAffichable(std::string_view octets, bool sautsGardes) {
  // Both tests are needed: a lone byte 0x81 passes EstVisible but is not UTF-8. Decoded, it
  // becomes C2 81, which AjouterVisible then writes as "\x81".
  if (EstVisible(octets, sautsGardes) && EstUtf8Strict(octets)) return std::string(octets);
  const std::string utf8 = VersUtf8(octets);
  std::string texte;
  texte.reserve(utf8.size());
  AjouterVisible(texte, utf8, sautsGardes);
  return texte;
}

bool EstUtf8Strict(std::string_view octets) {
  std::size_t i = 0;
  const std::size_t n = octets.size();
  // The bound is part of the test, so a sequence cut by the end of the text is refused without
  // reading past it.
  auto suite = [&](std::size_t k) { return k < n && (static_cast<unsigned char>(octets[k]) & 0xC0) == 0x80; };
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(octets[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    // C0 and C1 could only begin overlong forms; like a stray continuation byte, they reach the
    // final return false.
    if (c >= 0xC2 && c <= 0xDF) {
      if (!suite(i + 1)) return false;
      i += 2;
      continue;
    }
    if (c >= 0xE0 && c <= 0xEF) {
      if (!suite(i + 1) || !suite(i + 2)) return false;
      const unsigned char c1 = static_cast<unsigned char>(octets[i + 1]);
      if (c == 0xE0 && c1 < 0xA0) return false;   // overlong
      if (c == 0xED && c1 >= 0xA0) return false;  // surrogate
      i += 3;
      continue;
    }
    if (c >= 0xF0 && c <= 0xF4) {
      if (!suite(i + 1) || !suite(i + 2) || !suite(i + 3)) return false;
      const unsigned char c1 = static_cast<unsigned char>(octets[i + 1]);
      if (c == 0xF0 && c1 < 0x90) return false;   // overlong
      if (c == 0xF4 && c1 >= 0x90) return false;  // above U+10FFFF
      i += 4;
      continue;
    }
    return false;
  }
  return true;
}

void AjouterUtf8(std::string& texte, char32_t point) {
  if (point < 0x80) {
    texte.push_back(static_cast<char>(point));
  } else if (point < 0x800) {
    texte.push_back(static_cast<char>(0xC0 | (point >> 6)));
    texte.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else if (point < 0x10000) {
    // For U+20AC the three bytes are E2, 82 and AC.
    texte.push_back(static_cast<char>(0xE0 | (point >> 12)));
    texte.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
    texte.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else {
    texte.push_back(static_cast<char>(0xF0 | (point >> 18)));
    texte.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
    texte.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
    texte.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  }
}

// A single invalid byte changes the reading of the whole range: C3 A9 alone stays one character,
// but C3 A9 FF becomes three. debut must not exceed the size of texte, or substr throws.
void RendreUtf8(std::string& texte, std::size_t debut) {
  const std::string_view ajoutes = std::string_view(texte).substr(debut);
  if (EstUtf8Strict(ajoutes)) return;
  // A copy, because ajoutes points into texte, which is about to be cut and rewritten.
  const std::string octets(ajoutes);
  texte.resize(debut);
  texte.reserve(debut + octets.size() * 2);
  for (const char c : octets) {
    const unsigned char o = static_cast<unsigned char>(c);
    if (o >= 0x80 && o <= 0x9F) {
      AjouterUtf8(texte, kWindows1252_80_9F[o - 0x80]);
    } else {
      // Outside 0x80 to 0x9F the byte value is the code point: E9 gives U+00E9, written C3 A9.
      AjouterUtf8(texte, o);
    }
  }
}

// Each call judges only its own bytes, so a character split over two calls is not joined: C3 then
// A9 gives two characters.
void AjouterEnUtf8(std::string& texte, std::string_view octets) {
  const std::size_t debut = texte.size();
  texte += octets;
  RendreUtf8(texte, debut);
}

std::string VersUtf8(std::string_view octets) {
  std::string texte;
  AjouterEnUtf8(texte, octets);
  return texte;
}

std::string_view SansCaractereCoupe(std::string_view octets) {
  // the lead byte of the last character lies in the last four bytes
  for (std::size_t n = 1; n <= 4 && n <= octets.size(); ++n) {
    const unsigned char c = static_cast<unsigned char>(octets[octets.size() - n]);
    // A continuation byte: the lead byte is further back.
    if ((c & 0xC0) == 0x80) continue;
    const std::size_t longueur = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // The last character is whole, or the byte is a plain one, so nothing was cut.
    if (longueur <= n) return octets;
    // For 61 E2 82, the lead byte E2 is found at n = 2 but needs three bytes, so only 61 is kept.
    // If the bytes before it are not UTF-8, the text is returned in full.
    const std::string_view entiers = octets.substr(0, octets.size() - n);
    return EstUtf8Strict(entiers) ? entiers : octets;
  }
  // Reached for an empty text, or when the bytes looked at are all continuation bytes.
  return octets;
}
