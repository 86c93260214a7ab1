// The text form of the settings file: one JSON object of bools, numbers and texts.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/base/value.h"

namespace engine::settings_text {

// Reads a settings file's text into `out`; false, with the reason in `error` (and `out` left
// empty), when it is not JSON or holds a member the store never writes (a null, list or object,
// or a number beyond a double).
bool parse(std::string_view text, std::map<std::string, Value>& out, std::string& error);

// The text of the values, which parse reads back to the same values.
std::string serialise(const std::map<std::string, Value>& values);

}  // namespace engine::settings_text
