// UTF-8 decoding and encoding of single code points.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tools {

// Decodes UTF-8 into code points; false on a malformed sequence.
bool decodeUtf8(std::string_view text, std::vector<char32_t>& out);

// Encodes one code point as UTF-8.
std::string encodeUtf8(char32_t codePoint);

}  // namespace tools
