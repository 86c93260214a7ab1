/*
 * Converts between int and decimal text, reading with from_chars, which ignores the locale and
 * reports overflow.
 */
#include "protocol/decimal_text.h"

#include <charconv>

namespace zubrel {

int parseDecimal(std::string_view text) {
    const auto start = text.find_first_not_of(" \t\n\r\f\v");
    if (start == std::string_view::npos) {
        return 0;
    }
    text.remove_prefix(start);
    // from_chars takes a minus but no plus, so the plus is dropped here; "+7" reads as 7.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0;
}

std::string toDecimal(int value) {
    return std::to_string(value);
}

}  // namespace zubrel
