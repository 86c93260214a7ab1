// Replaces a file so that a crash at any moment leaves either the old or the new content.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Writes `content` to path + ".tmp", syncs it, renames it over `path` and syncs the directory.
// False (and logged) on any failure; the old file is then untouched.
bool writeFileAtomically(const std::string& path, std::string_view content);

}  // namespace engine
