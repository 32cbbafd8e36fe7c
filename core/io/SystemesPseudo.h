#pragma once
// File systems that hold the kernel's objects rather than files (proc, sysfs and the like):
// their folders are not walked, nor their files read as images.

#include <cstdint>
#include <optional>

// Whether a file system's type (statfs's f_type) is one of them.
bool EstTypePseudo(std::uint32_t type);

// The type of the file system that holds the file open at fd; none when the system cannot tell.
std::optional<std::uint32_t> TypeSysteme(int fd);

// Whether the files open on one reading thread lie on one of them. The type is asked only
// when a file's device differs from the last one asked.
class TSystemesPseudo {
public:
  bool Sur(int fd, std::uint64_t peripherique);

private:
  bool FConnu = false;
  std::uint64_t FPeripherique = 0;
  bool FPseudo = false;
};
