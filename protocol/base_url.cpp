/*
 * Decides whether a URL may serve as a base URL or a picture URL: https with any non-empty host,
 * or plain http to a loopback host only. Characters are screened first, because the later steps
 * split the text only at "/", ":" and "]". The picture check applies its own limits, removes the
 * query and trailing slashes, and leaves the rest to the base check.
 */
#include "protocol/base_url.h"

#include <charconv>
#include <cstddef>
#include <system_error>

namespace zubrel::protocol {
namespace {

bool isDigits(std::string_view text) {
    // Refusing empty text makes "host:" and "127..0.1" fail.
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// 127.a.b.c: four decimal parts of one to three digits, each at most 255.
bool isLoopbackIpv4(std::string_view host) {
    int parts = 0;
    while (true) {
        const std::size_t dot = host.find('.');
        const std::string_view part = host.substr(0, dot);
        int value = 0;
        // The digit test comes first because from_chars would accept a minus sign; three digits at
        // most always fit an int.
        if (!isDigits(part) || part.size() > 3 ||
            std::from_chars(part.data(), part.data() + part.size(), value).ec != std::errc() ||
            value > 255 || (parts == 0 && value != 127)) {
            return false;
        }
        ++parts;
        if (dot == std::string_view::npos) {
            return parts == 4;
        }
        host.remove_prefix(dot + 1);
    }
}

bool isLoopbackHost(std::string_view host) {
    // The IPv6 form is compared with its brackets, since hostOf keeps them.
    return host == "localhost" || host == "[::1]" || isLoopbackIpv4(host);
}

// The host of an authority "host[:port]"; empty when the port is not digits.
std::string_view hostOf(std::string_view authority) {
    // An IPv6 address contains colons itself, so its end is the bracket and not the first colon.
    const bool bracketed = !authority.empty() && authority.front() == '[';
    const std::size_t hostEnd = bracketed ? authority.find(']') : authority.find(':');
    if (bracketed && hostEnd == std::string_view::npos) {
        return {};
    }
    // For "[::1]:8080" the host ends at 4 and the port part starts at 5; for "localhost:8080" both
    // are 9. With no port the position is at or past the end and the test below is skipped.
    const std::size_t portStart = bracketed ? hostEnd + 1 : hostEnd;
    const std::string_view host = authority.substr(0, bracketed ? hostEnd + 1 : hostEnd);
    if (portStart < authority.size()) {
        if (authority[portStart] != ':' || !isDigits(authority.substr(portStart + 1))) {
            return {};
        }
    }
    return host;
}

}  // namespace

bool isAcceptedBaseUrl(std::string_view url) {
    for (const char c : url) {
        // Plain char may be signed; without the cast, bytes from 0x80 up would be negative and
        // fail the comparison with the space.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7F || c == '?' || c == '#' || c == '@' || c == '\\') {
            return false;
        }
    }
    constexpr std::string_view kHttps = "https://";
    constexpr std::string_view kHttp = "http://";
    // substr stops at the end of a short text, so no length check is needed. The comparison is
    // case-sensitive.
    const bool secure = url.substr(0, kHttps.size()) == kHttps;
    if (!secure && url.substr(0, kHttp.size()) != kHttp) {
        return false;
    }
    if (!url.empty() && url.back() == '/') {
        return false;
    }
    const std::string_view rest = url.substr(secure ? kHttps.size() : kHttp.size());
    const std::string_view host = hostOf(rest.substr(0, rest.find('/')));
    if (host.empty()) {
        return false;
    }
    return secure || isLoopbackHost(host);
}

bool isAcceptedPictureUrl(std::string_view url) {
    if (url.size() > 1024) {
        return false;
    }
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // Stricter than the base check on non-ASCII bytes but lets "?" through, as the query is
        // cut off next. An "@" is therefore accepted in the query only.
        if (byte <= ' ' || byte >= 0x7F || c == '#' || c == '\\') {
            return false;
        }
    }
    std::string_view location = url.substr(0, url.find('?'));
    // A path may end in "/", which a base URL may not.
    while (!location.empty() && location.back() == '/' &&
           location.find("://") + 3 < location.size() - 1) {
        location.remove_suffix(1);
    }
    return isAcceptedBaseUrl(location);
}

}  // namespace zubrel::protocol
