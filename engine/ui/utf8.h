// Character counting on UTF-8 text, for editors that limit length in characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui {

// Number of characters: every byte that is not a continuation byte starts one.
std::size_t utf8Length(std::string_view text);
// The first `characters` characters of the text (all of it when shorter).
std::string_view utf8Prefix(std::string_view text, std::size_t characters);
// Removes the last character; false when the text was empty.
bool utf8PopBack(std::string& text);

}  // namespace engine::ui
