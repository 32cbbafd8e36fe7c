#pragma once
// The IPTC items of a JPEG file's APP13 segments.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "metadata/EnrImage.h"
#include "metadata/SourceOctets.h"

// Clears items 13 to 26 and bIPTC, then reads the datasets of record 2 from the first APP13
// segment that holds any, with the rest of its Photoshop block when the block is split over
// the segments that follow. The five group flags are set only when the datasets were found; otherwise they
// keep the previous image's values. Items 0 to 12 and bEXIF are never touched.
void LireIPTC(SourceOctets& source, TEnrImage& enr);

// Reads the dataset whose head (record number, dataset number, 16-bit big-endian length)
// starts at pos in the segment and moves pos past its data and the next dataset's tag byte.
// The head must lie inside the segment; the data is cut at the segment's end.
void LireDataSet(std::string_view segment, std::size_t& pos, TEnrImage& enr);

// Stores the data of one dataset of record 2 by its number (a later one replacing, or added
// to, an earlier one), as the walk does: the other readers of IPTC items go through it.
void StockerDataSet(std::uint8_t dataset, std::string_view donnees, TEnrImage& enr);
// The group flags and bIPTC, from the IPTC items.
void PoserDrapeauxIPTC(TEnrImage& enr);
// Clears the IPTC items and the places of their repeated values; the flags are untouched.
void EffacerItemsIPTC(TEnrImage& enr);

// Trims bytes up to 0x20 at both ends, turns carriage returns and line feeds into blanks
// and every run of blanks into one.
std::string NettoyerTexte(std::string_view octets);
