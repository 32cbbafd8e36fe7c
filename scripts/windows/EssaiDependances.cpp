// Links the libraries that scripts/windows/deps.sh builds for Windows and uses each once:
// prints what it found and ends with status 0 only when all three work.

#include <brotli/decode.h>
#include <brotli/encode.h>
#include <expat.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Expat calls this at each start tag, in document order. Names are appended with no separator, so
// <a><b/></a> gives "ab".
void Debut(void* donnees, const XML_Char* nom, const XML_Char**) { static_cast<std::string*>(donnees)->append(nom); }

bool Expat() {
  std::string noms;
  XML_Parser parseur = XML_ParserCreate(nullptr);
  XML_SetUserData(parseur, &noms);
  XML_SetStartElementHandler(parseur, Debut);
  const char xml[] = "<a><b/></a>";
  // The final 1 marks this buffer as the end of the document, so an element left open would count
  // as an error too.
  const bool lu = XML_Parse(parseur, xml, static_cast<int>(std::strlen(xml)), 1) == XML_STATUS_OK;
  XML_ParserFree(parseur);
  std::printf("expat %s: %s\n", XML_ExpatVersion(), noms.c_str());
  return lu && noms == "ab";
}

bool Brotli(const std::string& texte) {
  std::string compresse(BrotliEncoderMaxCompressedSize(texte.size()), '\0');
  // Passed in as the buffer's capacity, set by the encoder to the bytes written. The string keeps
  // its full size, so decoding must use taille, not compresse.size().
  std::size_t taille = compresse.size();
  if (!BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, texte.size(),
                             reinterpret_cast<const std::uint8_t*>(texte.data()), &taille,
                             reinterpret_cast<std::uint8_t*>(compresse.data()))) {
    return false;
  }
  std::string rendu(texte.size(), '\0');
  // The room is exactly the original length: a longer result makes decoding fail, and a shorter
  // one leaves zero bytes that the comparison catches.
  std::size_t tailleRendu = rendu.size();
  const bool ok =
      BrotliDecoderDecompress(taille, reinterpret_cast<const std::uint8_t*>(compresse.data()), &tailleRendu,
                              reinterpret_cast<std::uint8_t*>(rendu.data())) == BROTLI_DECODER_RESULT_SUCCESS;
  std::printf("Brotli %u: %zu bytes to %zu and back\n", BrotliDecoderVersion(), texte.size(), taille);
  return ok && rendu == texte;
}

bool Zlib(const std::string& texte) {
  // The worst-case size for this input, so compress cannot run out of room; it then lowers taille
  // to the real length.
  uLongf taille = compressBound(static_cast<uLong>(texte.size()));
  std::string compresse(taille, '\0');
  if (compress(reinterpret_cast<Bytef*>(compresse.data()), &taille, reinterpret_cast<const Bytef*>(texte.data()),
               static_cast<uLong>(texte.size())) != Z_OK) {
    return false;
  }
  std::string rendu(texte.size(), '\0');
  uLongf tailleRendu = static_cast<uLongf>(rendu.size());
  const bool ok = uncompress(reinterpret_cast<Bytef*>(rendu.data()), &tailleRendu,
                             reinterpret_cast<const Bytef*>(compresse.data()), taille) == Z_OK;
  std::printf("zlib %s: %zu bytes to %lu and back\n", zlibVersion(), texte.size(), static_cast<unsigned long>(taille));
  return ok && rendu == texte;
}

}  // namespace

int main() {
  std::string texte;
  // 13 bytes repeated 200 times make 2600 bytes.
  for (int i = 0; i < 200; ++i) texte += "Kolvo v 1.00 ";
  // A single & runs all three checks even after one fails, where && would stop early; their order
  // is unspecified.
  const bool ok = Expat() & Brotli(texte) & Zlib(texte);
  std::puts(ok ? "OK" : "FAILED");
  return ok ? 0 : 1;
}
