#pragma once
// File systems that hold the kernel's objects rather than files (proc, sysfs and the like):
// their folders are not walked, nor their files read as images.

#include <cstdint>

// Whether a file system's type (statfs's f_type) is one of them.
bool EstTypePseudo(std::uint32_t type);

// Whether the file open at fd lies on one of them. The type is asked only when the file's
// device differs from the last one asked on this thread.
bool SurSystemePseudo(int fd, std::uint64_t peripherique);
