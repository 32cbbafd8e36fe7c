#pragma once
// The numbers of TIFF data that the EXIF reader knows: the tags it reads and the field types
// of a directory entry.

#include <cstdint>

// Tags of IFD0 and of the Exif sub-IFD.
inline constexpr std::uint16_t kTagModel = 0x0110;
inline constexpr std::uint16_t kTagOrientation = 0x0112;
inline constexpr std::uint16_t kTagExposureTime = 0x829A;
inline constexpr std::uint16_t kTagFNumber = 0x829D;
inline constexpr std::uint16_t kTagExifIFD = 0x8769;
inline constexpr std::uint16_t kTagExposureProgram = 0x8822;
inline constexpr std::uint16_t kTagISOSpeedRatings = 0x8827;
inline constexpr std::uint16_t kTagDateTimeOriginal = 0x9003;
inline constexpr std::uint16_t kTagMeteringMode = 0x9207;
inline constexpr std::uint16_t kTagLightSource = 0x9208;
inline constexpr std::uint16_t kTagFlash = 0x9209;
inline constexpr std::uint16_t kTagFocalLength = 0x920A;
inline constexpr std::uint16_t kTagMakerNote = 0x927C;
inline constexpr std::uint16_t kTagUserComment = 0x9286;
inline constexpr std::uint16_t kTagWhiteBalance = 0xA403;
inline constexpr std::uint16_t kTagFocalLengthIn35mmFilm = 0xA405;
// Tag of a Nikon maker note.
inline constexpr std::uint16_t kTagNikonISO = 0x0002;

// TIFF field types.
inline constexpr std::uint16_t kTypeByte = 1;
inline constexpr std::uint16_t kTypeAscii = 2;
inline constexpr std::uint16_t kTypeShort = 3;
inline constexpr std::uint16_t kTypeLong = 4;
inline constexpr std::uint16_t kTypeRational = 5;
inline constexpr std::uint16_t kTypeSByte = 6;
inline constexpr std::uint16_t kTypeUndefined = 7;
inline constexpr std::uint16_t kTypeSShort = 8;
inline constexpr std::uint16_t kTypeSLong = 9;
inline constexpr std::uint16_t kTypeSRational = 10;
inline constexpr std::uint16_t kTypeFloat = 11;
inline constexpr std::uint16_t kTypeDouble = 12;

// Byte size of one value of a field type; an unknown type has none.
constexpr std::uint32_t TailleType(std::uint16_t type) {
  switch (type) {
    case kTypeByte:
    case kTypeAscii:
    case kTypeSByte:
    case kTypeUndefined: return 1;
    case kTypeShort:
    case kTypeSShort: return 2;
    case kTypeLong:
    case kTypeSLong:
    case kTypeFloat: return 4;
    case kTypeRational:
    case kTypeSRational:
    case kTypeDouble: return 8;
    default: return 0;
  }
}
