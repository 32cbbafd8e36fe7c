#pragma once
// Replacing a small file as a whole.

#include <string>
#include <string_view>

// Writes the bytes to a new file beside the target, forces them to disk and renames the new
// file over the target, so that a crash or a full disk during the save leaves either the old
// file or the new one, never a cut one. The target keeps its permissions; a target that is
// a symbolic link is replaced where the link leads. Returns false, with the target untouched
// and no temporary file left, when any step fails.
bool RemplacerFichier(const std::string& chemin, std::string_view octets);
