#pragma once
// An image given on standard input, named "-" among the paths: read whole into memory
// before the report, as no reader can seek in a pipe.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <system_error>
#include <vector>

inline constexpr std::string_view kCheminEntreeStandard = "-";

// What an image read from standard input may weigh: the raw files of the largest sensors
// stay below it. The manual page states it.
inline constexpr std::size_t kTailleMaxEntreeStandard = std::size_t{256} * 1024 * 1024;

// The bytes of fd to its end, at most taille bytes. False with the system's reason when it
// cannot be read, or with EFBIG when it holds more than taille bytes.
bool LireImageEntree(int fd, std::size_t taille, std::vector<std::uint8_t>& octets, std::error_code& erreur);
