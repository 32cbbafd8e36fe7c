#pragma once
// The figures of the reading engine, in one place: docs/lecture.md tells why each is what it
// is. They shape only how the bytes are read, never what is read.

#include <chrono>
#include <cstddef>
#include <cstdint>

// A file's head, kept in memory from its first byte, and a window farther on: their greatest
// size.
inline constexpr std::size_t kTailleTete = 64 * 1024;
// What the opening reads at least. The directories of a camera's file lie in its first 8 KiB:
// from memory, where each byte copied counts, no more is read. From the storage, where each
// request counts, 16 KiB, where the metadata of most files end.
inline constexpr std::size_t kPremiereLectureMemoire = 8 * 1024;
inline constexpr std::size_t kPremiereLectureStockage = 16 * 1024;
// What the opening reads at most: as far as the last file read on the same thread needed,
// when that lay this near.
inline constexpr std::size_t kPremiereLectureMax = 32 * 1024;
// What a window holds at least, from the page of its first byte.
inline constexpr std::size_t kTailleFenetre = 4 * 1024;
inline constexpr std::size_t kTaillePage = 4 * 1024;

// A file whose walk stays within its first read does not tell how little it needed: after so
// many of them in a row, the first read is a page shorter.
inline constexpr int kFichiersAvantReduction = 16;
// A first read over kPremiereLectureLente makes the next kFichiersApresLenteur files read as
// from the storage, without asking the page cache first.
inline constexpr std::chrono::microseconds kPremiereLectureLente{100};
inline constexpr int kFichiersApresLenteur = 256;

// The files of one batch of openings and reads at most.
inline constexpr std::size_t kTailleLotMax = 16;
// Heads kept for reuse on a reading thread: a batch's, and a few more.
inline constexpr std::size_t kNbTetesGardees = kTailleLotMax + 4;

// The start of the page that holds position.
constexpr std::uint64_t ArrondiPage(std::uint64_t position) { return position / kTaillePage * kTaillePage; }

// Up to the page boundary at or after fin, where a read costs no more.
constexpr std::uint64_t FinDePage(std::uint64_t fin) {
  return fin > UINT64_MAX - kTaillePage ? fin : ArrondiPage(fin + kTaillePage - 1);
}
