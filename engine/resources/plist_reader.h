// Converts XML property lists into engine values.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/value.h"

namespace engine {

// Parses a property list document: dict, array, string, integer, real, true, false, and date
// (kept as its text). Returns nothing and explains why in `error` when the text is malformed.
std::optional<Value> parsePlist(std::string_view xml, std::string& error);

}  // namespace engine
