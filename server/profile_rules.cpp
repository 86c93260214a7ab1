/*
 * Decides which names, nationalities and icons a player may store. A name is walked with a strict
 * UTF-8 decoder, so its length, control and blank rules apply to code points and not to bytes. An
 * icon is either one of a fixed set of numbers or a URL whose host must equal an entry of the
 * given list. The checks answer only true or false and do not say which rule failed.
 */
#include "server/profile_rules.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace zubrel::server {
namespace {

// Decodes one code point; empty on an invalid, overlong or surrogate sequence.
std::optional<std::uint32_t> nextCodePoint(std::string_view text, std::size_t& at) {
    // char may be signed, and a byte such as 0xC3 would then be negative and pass the lead < 0x80
    // test.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The caller must keep at below text.size(). On failure at stays where it was; on success it
    // moves past the sequence.
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    std::uint32_t value = 0;
    // The smallest value that needs this length. The bytes C0 80 decode to 0, below 0x80, and are
    // refused as overlong.
    std::uint32_t minimum = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text is refused before the loop can read past it.
    if (at + length > text.size())
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return std::nullopt;
        // Each further byte adds six bits: C3 A9 starts with 0x03 and becomes (0x03 << 6) | 0x29 =
        // 0xE9.
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    at += length;
    return value;
}

bool isControl(std::uint32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Includes the invisible U+200B and U+FEFF. Tabs and line breaks are missing because isControl
// already refuses them.
bool isBlank(std::uint32_t c) {
    return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return out;
}

// Without '@' a URL with user information fails, and without brackets so does an IPv6 literal. The
// colon lets a port through.
bool isHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == ':';
}

bool isPictureUrl(std::string_view icon, const std::vector<std::string>& pictureHosts) {
    if (icon.size() > kMaxIconUrlBytes)
        return false;
    if (!std::all_of(icon.begin(), icon.end(), [](char c) { return c > 0x20 && c < 0x7F; }))
        return false;
    std::string_view rest;
    if (icon.starts_with("https://"))
        rest = icon.substr(8);
    else if (icon.starts_with("http://"))
        rest = icon.substr(7);
    else
        return false;
    // With none of these characters the whole rest is the authority. "Pics:8080/a.png" gives
    // "Pics:8080", which is compared as "pics:8080".
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.empty() || !std::all_of(authority.begin(), authority.end(), isHostCharacter))
        return false;
    const std::string host = lowered(authority);
    // The whole text must match, so an entry without a port does not cover the same host with one,
    // nor its subdomains.
    return std::any_of(pictureHosts.begin(), pictureHosts.end(),
                       [&](const std::string& allowed) { return lowered(allowed) == host; });
}

}  // namespace

bool isValidName(std::string_view name) {
    std::size_t at = 0;
    std::size_t count = 0;
    bool onlyBlanks = true;
    while (at < name.size()) {
        const auto c = nextCodePoint(name, at);
        // The order matters: c is tested before it is read, and the 33rd valid code point ends the
        // walk.
        if (!c || isControl(*c) || ++count > kMaxNameCodePoints)
            return false;
        onlyBlanks = onlyBlanks && isBlank(*c);
    }
    return count > 0 && !onlyBlanks;
}

bool isValidNationality(std::string_view code, const std::set<std::string>& countries) {
    return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' &&
           code[1] <= 'Z' && countries.contains(std::string(code));
}

bool isValidIcon(std::string_view icon, const std::vector<std::string>& pictureHosts) {
    // Matched as exact text, so "01" and "13" are not built in and then fail as URLs too.
    static const std::set<std::string_view> builtIn{"0", "1", "2", "3",  "4",  "5", "6",
                                                    "7", "8", "9", "10", "11", "12"};
    return builtIn.contains(icon) || isPictureUrl(icon, pictureHosts);
}

}  // namespace zubrel::server
