// The URL encoding of free-text values and its inverse, form decoding.
#pragma once

#include <string>
#include <string_view>

namespace zubrel::protocol {

// The upper-case hexadecimal digit of a value 0-15.
char ToHex(unsigned char value);

// Byte by byte: ASCII letters, digits and "-._~" stay, a blank becomes "+", every other byte
// becomes "%" and two upper-case hexadecimal digits.
std::string UrlEncode(std::string_view text);

// The inverse for one path value: "+" is a blank, "%XY" the byte XY (either case). False (and
// `out` untouched) when a "%" is not followed by two hexadecimal digits.
bool formDecode(std::string_view text, std::string& out);

}  // namespace zubrel::protocol
