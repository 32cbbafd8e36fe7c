/*
 * Checks the file extension deduced from a file's first bytes, through a table of signatures. An
 * empty result stands for no known type, as for a truncated signature or a RIFF file that is not
 * WEBP.
 */
#include "metadata/TypeParContenu.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

// The length goes along with the pointer, since many signatures hold zero bytes that would end a C
// string.
std::string_view Type(std::string_view octets) {
  return ExtensionDuContenu({reinterpret_cast<const std::uint8_t*>(octets.data()), octets.size()});
}

}  // namespace

// The files that start as TIFF files do but are read otherwise (CRW, ORF, RW2) are told
// apart; a start too short for a signature is no type.
TEST(TypeParContenu, SignaturesDesTypesLus) {
  using namespace std::string_view_literals;
  struct Cas {
    std::string_view debut;
    std::string_view extension;
  };
  // The sv suffix keeps the embedded zeros. Some literals are split before "ftyp" because f is a
  // hex digit and would be read as part of the \x escape.
  const Cas cas[] = {
      {"\xFF\xD8\xFF\xE1"sv, ".jpg"},
      {"II\x1A\0\0\0HEAPCCDR"sv, ".crw"},
      {"II\x1A\0\0\0HEAP"sv, ""},
      {"FUJIFILMCCD-RAW 0201"sv, ".raf"},
      {"\0MRM\0\0"sv, ".mrw"},
      {"IIRO\x08\0\0\0"sv, ".orf"},
      {"IIU\0\x08\0\0\0"sv, ".rw2"},
      {"II*\0\x08\0\0\0"sv, ".tif"},
      {"MM\0*\0\0\0\x08"sv, ".tif"},
      {"\x89PNG\r\n\x1A\n"sv, ".png"},
      {"\0\0\0\x18"
       "ftypheic"sv,
       ".heic"},
      {"\0\0\0\x18"
       "ftypcrx "sv,
       ".heic"},
      {"\0\0\0\x14"
       "ftypqt  "sv,
       ".mov"},
      {"\0\0\0\x18"
       "ftypmp42"sv,
       ".mp4"},
      {"\0\0\0\x18"
       "ftyp3gp5"sv,
       ".3gp"},
      {"\0\0\x0F\xA0moov"sv, ".mov"},
      {"RIFF\x10\0\0\0WEBPVP8X"sv, ".webp"},
      {"RIFF\x10\0\0\0WAVE"sv, ""},
      {"\xFF\x0A"sv, ".jxl"},
      {"\0\0\0\x0CJXL \r\n\x87\n"sv, ".jxl"},
      {"\xFF\xD8"sv, ""},
      {""sv, ""},
      {"pas une image"sv, ""},
  };
  // PrintToString escapes the unprintable bytes in a failure message.
  for (const Cas& c : cas) EXPECT_EQ(Type(c.debut), c.extension) << testing::PrintToString(std::string(c.debut));
}
