// Plain decimal conversion of the numbers the database stores and the server sends as text.
#pragma once

#include <string>
#include <string_view>

namespace zubrel {

// Leading blanks, an optional sign and digits, like C's atoi; anything else (empty,
// non-numeric, out of int range) reads as 0.
int parseDecimal(std::string_view text);

// The number as decimal text.
std::string toDecimal(int value);

}  // namespace zubrel
