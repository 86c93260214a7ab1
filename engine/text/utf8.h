// UTF-8 decoding for text layout and character counts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// The code point that stands in for bytes that are not valid UTF-8.
inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the text; each invalid or truncated sequence becomes one kReplacement.
std::u32string decode(std::string_view text);

// Decodes into `out` (cleared first), reusing its storage.
void decodeInto(std::string_view text, std::u32string& out);

// Number of code points, counted as decode would produce them.
std::size_t length(std::string_view text);

// Encodes code points as UTF-8 (invalid ones as kReplacement).
std::string encode(std::u32string_view codePoints);

// The text's first `maxCodePoints` code points, never cut inside a character; the text
// itself when it is no longer.
std::string truncate(std::string_view text, std::size_t maxCodePoints);

}  // namespace engine::utf8
