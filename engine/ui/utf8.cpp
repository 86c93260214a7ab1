/*
 * Counts, cuts and shortens UTF-8 text by telling the bytes that start a character from those that
 * continue one, without checking that the text is well formed.
 */
#include "engine/ui/utf8.h"

namespace engine::ui {

namespace {

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

}  // namespace

std::size_t utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (char byte : text) {
        count += isContinuation(byte) ? 0 : 1;
    }
    return count;
}

std::string_view utf8Prefix(std::string_view text, std::size_t characters) {
    std::size_t started = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cut falls where the first unwanted character starts: for "aéb" and 2, b at byte 3
        // ends the prefix "aé".
        if (!isContinuation(text[i]) && started++ == characters) {
            return text.substr(0, i);
        }
    }
    return text;
}

bool utf8PopBack(std::string& text) {
    if (text.empty()) {
        return false;
    }
    while (!text.empty() && isContinuation(text.back())) {
        text.pop_back();
    }
    // A run of stray continuation bytes counts as one character with no start.
    if (!text.empty()) {
        text.pop_back();
    }
    return true;
}

}  // namespace engine::ui
