#pragma once
// The type of an image told by its first bytes, for bytes that come without a name.

#include <cstdint>
#include <span>
#include <string_view>

// The extension, dot included, under which the readers take a file that starts with these
// bytes; empty when none of the types read starts so.
std::string_view ExtensionDuContenu(std::span<const std::uint8_t> debut);
