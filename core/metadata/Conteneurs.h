#pragma once
// The readers of the recent containers: each finds where a file keeps its EXIF data (TIFF
// data, as a raw file holds it) and its XMP packet, and reads nothing else. Each walks the
// file's structure within limits of depth and count, whatever the file claims.

#include <optional>
#include <vector>

#include "metadata/BlocMetadonnees.h"
#include "metadata/SourceOctets.h"

struct MetadonneesConteneur {
  // TIFF data, in reading order: one block, or the two of a CR3 file (its main directory,
  // then its Exif directory).
  std::vector<BlocMetadonnees> tiff;
  // A CR3 file's Canon maker note, as TIFF data.
  std::optional<BlocMetadonnees> noteCanon;
  std::optional<BlocMetadonnees> xmp;
  // IPTC datasets, as a PNG file's raw profile holds them.
  std::optional<BlocMetadonnees> iptc;
};

// HEIF, HEIC, AVIF (the Exif and XMP items of the meta box) and CR3 (the Canon uuid box).
MetadonneesConteneur LireISOBMFF(SourceOctets& fichier);
// WebP: the EXIF and "XMP " chunks of the RIFF file.
MetadonneesConteneur LireRIFF(SourceOctets& fichier);
// PNG: the eXIf chunk, before or after the image data, or else the EXIF raw profile of a tEXt
// or zTXt chunk; the XMP packet of an iTXt chunk, compressed or not; the IPTC raw profile.
MetadonneesConteneur LirePNG(SourceOctets& fichier);
// JPEG XL: the Exif and "xml " boxes of the container, Brotli-compressed ("brob") or not; a
// bare codestream holds no metadata.
MetadonneesConteneur LireJXL(SourceOctets& fichier);

// The TIFF data of an EXIF block that may begin with the "Exif\0\0" of a JPEG segment, which
// some writers keep: the block past it when it does.
BlocMetadonnees SansPrefixeExif(SourceOctets& fichier, BlocMetadonnees bloc);
// The TIFF data of an Exif item or box (HEIF, AVIF, JPEG XL): the block begins with the
// big-endian 32-bit offset of the TIFF header from the end of that field; then as
// SansPrefixeExif. Nothing when the offset leads out of the block.
std::optional<BlocMetadonnees> TIFFDeExif(SourceOctets& fichier, BlocMetadonnees bloc);
