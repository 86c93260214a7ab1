// The two standard digests the protocol uses, as lower-case hexadecimal text.
#pragma once

#include <string>
#include <string_view>

namespace zubrel::protocol {

// SHA-1: 40 lower-case hexadecimal characters.
std::string sha1Hex(std::string_view data);

// MD5: 32 lower-case hexadecimal characters.
std::string md5Hex(std::string_view data);

// Whether two texts are equal, in a time that does not depend on where they first differ.
bool equalInConstantTime(std::string_view a, std::string_view b);

}  // namespace zubrel::protocol
