// Whole-file reads and all-or-nothing writes for the build-time tools.
#pragma once

#include <string>
#include <string_view>

namespace tools {

// Reads the whole file into `out`; false when it cannot be read.
bool readFile(const std::string& path, std::string& out);

// Writes `data` to `path` through a temporary file and a rename, creating parent folders, so a
// failed step never leaves a half-written output that a later build would take as finished.
bool writeFile(const std::string& path, std::string_view data);

// The last component of a path ("a/b/coin.png" -> "coin.png").
std::string fileName(const std::string& path);

}  // namespace tools
