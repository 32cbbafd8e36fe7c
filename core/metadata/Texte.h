#pragma once
// Byte and text rules shared by the readers.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Removes every byte up to 0x20 (blanks and control characters) at both ends. Inline: it
// is applied to every value of every image.
inline std::string_view RognerOctets(std::string_view octets) {
  // cameras pad their texts with hundreds of blanks or zeros: both ends are trimmed eight
  // bytes at a time while all eight are blanks (their bytes below 0x80 take bit 7 when 0x5F
  // is added only if they are above 0x20; no carry crosses a byte)
  const auto huitBlancs = [&octets](std::size_t position) {
    std::uint64_t huit;
    std::memcpy(&huit, octets.data() + position, 8);
    return ((((huit & 0x7F7F7F7F7F7F7F7Full) + 0x5F5F5F5F5F5F5F5Full) | huit) & 0x8080808080808080ull) == 0;
  };
  std::size_t debut = 0;
  std::size_t fin = octets.size();
  while (fin - debut >= 8 && huitBlancs(debut)) debut += 8;
  while (debut < fin && static_cast<unsigned char>(octets[debut]) <= 0x20) ++debut;
  while (fin - debut >= 8 && huitBlancs(fin - 8)) fin -= 8;
  while (fin > debut && static_cast<unsigned char>(octets[fin - 1]) <= 0x20) --fin;
  return octets.substr(debut, fin - debut);
}

// The bytes before the first zero byte (all of them when there is none).
inline std::string_view AvantZero(std::string_view octets) {
  const std::size_t zero = octets.find('\0');
  return zero == std::string_view::npos ? octets : octets.substr(0, zero);
}

// The most bytes of one text that a reader takes from a file, whatever length the file
// claims: longer texts are cut, so that no file can make a reader hold more than this.
constexpr std::size_t kTailleTexteMax = 64 * 1024;

// Bytes cut at a bound: when they are UTF-8 but for a character begun before the cut and
// ended after it, without that character, so that the cut does not turn a UTF-8 text into
// Windows-1252; any other bytes as they are (each byte is then a character).
std::string_view SansCaractereCoupe(std::string_view octets);

// Bytes read from a file, as stored in a record: strict UTF-8 is kept as it stands, any
// other byte string is decoded as Windows-1252.
std::string VersUtf8(std::string_view octets);
// The same, appended to texte: a record's items keep their room from one image to the next.
void AjouterEnUtf8(std::string& texte, std::string_view octets);
// Applies the rule to the bytes of texte from position debut on, in place.
void RendreUtf8(std::string& texte, std::size_t debut);

// Text as shown to a person, on a terminal, in the window or in a message: each control
// character but the tab, which a terminal would act on instead of showing it (moving the
// cursor, clearing the screen, retitling the window) and a view would not show at all, is
// replaced by a visible stand-in. A C0 character or DEL becomes its control picture (U+2400
// to U+241F, and U+2421: ESC is shown as U+241B), a C1 character (U+0080 to U+009F, which a
// UTF-8 terminal takes from the bytes C2 80 to C2 9F) its code written "\x9B". Every other
// byte is kept as it stands, UTF-8 or not. With sautsGardes, line feeds and carriage returns
// are kept as well, for a form that quotes them (CSV).
void AjouterVisible(std::string& texte, std::string_view octets, bool sautsGardes = false);
// True when AjouterVisible keeps every byte: the common case, told by one pass.
bool EstVisible(std::string_view octets, bool sautsGardes = false);

// The display rule of names and texts: bytes read as VersUtf8 reads them, with their control
// characters made visible as AjouterVisible makes them.
std::string TexteAffichable(std::string_view octets, bool sautsGardes = false);

// True when the bytes are strict UTF-8: no overlong form, no surrogate, nothing above
// U+10FFFF.
bool EstUtf8Strict(std::string_view octets);

// Appends the UTF-8 form of a code point (U+0000 to U+10FFFF, surrogates excluded).
void AjouterUtf8(std::string& texte, char32_t point);
