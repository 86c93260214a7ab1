/*
 * Encodes bytes for a URL and decodes them again; formDecode undoes UrlEncode for any input.
 */
#include "protocol/url_encoding.h"

namespace zubrel::protocol {
namespace {

bool staysUnchanged(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

int hexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    return -1;
}

}  // namespace

char ToHex(unsigned char value) {
    // Only the low four bits count, so UrlEncode can pass the whole byte for the second digit.
    return "0123456789ABCDEF"[value & 0x0F];
}

std::string UrlEncode(std::string_view text) {
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (const char c : text) {
        // The cast makes a byte from 0x80 up positive, so that the shift below gives 0 to 15 even
        // where char is signed.
        const auto byte = static_cast<unsigned char>(c);
        if (staysUnchanged(byte)) {
            encoded += c;
        } else if (byte == ' ') {
            encoded += '+';
        } else {
            // "/" is 0x2F and becomes "%2F", so an encoded value cannot split a path into more
            // segments.
            encoded += '%';
            encoded += ToHex(static_cast<unsigned char>(byte >> 4));
            encoded += ToHex(byte);
        }
    }
    return encoded;
}

bool formDecode(std::string_view text, std::string& out) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            decoded += ' ';
        } else if (c != '%') {
            decoded += c;
        } else {
            // The text "%4" has i + 2 = 2, equal to its size, so it fails before a digit past the
            // end is read.
            if (i + 2 >= text.size()) {
                return false;
            }
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) {
                return false;
            }
            decoded += static_cast<char>((high << 4) | low);
            i += 2;
        }
    }
    out = std::move(decoded);
    return true;
}

}  // namespace zubrel::protocol
