/*
 * Converts between UTF-8 bytes and char32_t code points. Decoding rests on one internal reader
 * that returns a code point and moves a position on, so decodeInto and length walk a text in the
 * same steps and agree on the count. Encoding works the other way, and truncate joins both: it
 * decodes, shortens the array and encodes again.
 */
#include "engine/text/utf8.h"

#include <cstdint>

namespace engine::utf8 {
namespace {

// Reads one code point at `pos` and moves past it; malformed input advances one byte.
char32_t next(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<uint8_t>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    // count is the number of bytes after the lead, and minimum the smallest value that needs that
    // many. C3 A9 gives count 1 and value 3, then (3 << 6) | 0x29 = 0xE9.
    std::size_t count = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        count = 1;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        count = 2;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        count = 3;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    // The last byte needed must lie inside the text. With E2 82 at the end, the lead gives one
    // replacement, and 82, read next as a lead, gives a second.
    if (pos + count >= text.size()) {
        ++pos;
        return kReplacement;
    }
    for (std::size_t i = 1; i <= count; ++i) {
        const auto byte = static_cast<uint8_t>(text[pos + i]);
        // Only the lead is skipped, so the byte that broke the sequence is read afresh: C3 41
        // becomes a replacement and then 'A'.
        if ((byte & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        value = (value << 6) | (byte & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += count + 1;
    return value;
}

bool valid(char32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

}  // namespace

void decodeInto(std::string_view text, std::u32string& out) {
    out.clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        out.push_back(next(text, pos));
    }
}

std::u32string decode(std::string_view text) {
    std::u32string out;
    decodeInto(text, out);
    return out;
}

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        next(text, pos);
        ++count;
    }
    return count;
}

std::string encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) {
        if (!valid(c)) {
            c = kReplacement;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// A text that fits comes back byte for byte, malformed bytes included. A longer one is rebuilt
// from code points, so malformed bytes in the part kept come out as encoded replacements.
std::string truncate(std::string_view text, std::size_t maxCodePoints) {
    std::u32string characters = decode(text);
    if (characters.size() <= maxCodePoints) {
        return std::string(text);
    }
    characters.resize(maxCodePoints);
    return encode(characters);
}

}  // namespace engine::utf8
