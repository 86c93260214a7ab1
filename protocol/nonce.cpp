/*
 * Makes and verifies request nonces. makeNonce joins the random part, the time and the digest from
 * nonceCheck; checkNonce takes such a text apart with parseNonce, computes the digest again from
 * the parts and the salt, and only then looks at the time. Both directions share nonceCheck, so
 * its text layout must stay the same for them to agree.
 */
#include "protocol/nonce.h"

#include <sys/random.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>

#include "protocol/digest.h"

namespace zubrel::protocol {
namespace {

constexpr std::size_t kRandomDigits = 6;
constexpr std::size_t kTimeDigits = 13;
constexpr std::size_t kCheckDigits = 40;

bool readOsRandom(uint32_t& value) {
    auto* bytes = reinterpret_cast<unsigned char*>(&value);
    std::size_t filled = 0;
    // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop asks
    // for the rest until the value is full.
    while (filled < sizeof value) {
        const ssize_t got = getrandom(bytes + filled, sizeof value - filled, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        filled += static_cast<std::size_t>(got);
    }
    return true;
}

bool allDigits(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

bool allLowerHex(std::string_view text) {
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

// The caller must have checked that the text is all digits and fits Int: 6 digits fit an int, 13
// an int64_t.
template <typename Int>
Int decimalValue(std::string_view digits) {
    Int value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

int nonceRandomNumber() {
    // Values at or above the largest multiple of the range would favour the low numbers.
    constexpr uint32_t kRange = kNonceRandomRange;
    // UINT32_MAX is 4294967295, so the limit is 4294000000 and the 967296 values from there up are
    // drawn again; each remainder then has 4294 sources.
    constexpr uint32_t kLimit = UINT32_MAX - UINT32_MAX % kRange;
    uint32_t value = 0;
    do {
        if (!readOsRandom(value)) {
            return -1;
        }
    } while (value >= kLimit);
    return static_cast<int>(value % kRange);
}

std::string nonceCheck(int random, std::string_view salt, int64_t unixMillis) {
    char head[16];
    char tail[24];
    std::snprintf(head, sizeof head, "%06d", random);
    std::snprintf(tail, sizeof tail, "%" PRId64, unixMillis);
    std::string input = head;
    input.append(salt);
    input += tail;
    return sha1Hex(input);
}

std::string makeNonce(int random, int64_t unixSeconds, std::string_view salt) {
    // Ten-digit seconds give the 13 digits parseNonce demands: 1700000000 becomes 1700000000000.
    const int64_t millis = unixSeconds * 1000;
    char text[40];
    std::snprintf(text, sizeof text, "%06d%" PRId64 "_", random, millis);
    return text + nonceCheck(random, salt, millis);
}

bool parseNonce(std::string_view nonce, NonceParts& parts) {
    // 6 + 13 + 1 + 40 = 60 characters, with the "_" at index 19; the size test comes first so that
    // this index is in range.
    constexpr std::size_t kLength = kRandomDigits + kTimeDigits + 1 + kCheckDigits;
    if (nonce.size() != kLength || nonce[kRandomDigits + kTimeDigits] != '_') {
        return false;
    }
    const std::string_view random = nonce.substr(0, kRandomDigits);
    const std::string_view time = nonce.substr(kRandomDigits, kTimeDigits);
    const std::string_view check = nonce.substr(kRandomDigits + kTimeDigits + 1);
    if (!allDigits(random) || !allDigits(time) || !allLowerHex(check)) {
        return false;
    }
    parts.random = decimalValue<int>(random);
    parts.unixMillis = decimalValue<int64_t>(time);
    parts.check = std::string(check);
    return true;
}

NonceVerdict checkNonce(std::string_view nonce, std::string_view salt, int64_t nowUnixSeconds) {
    NonceParts parts;
    if (!parseNonce(nonce, parts)) {
        return NonceVerdict::Malformed;
    }
    if (!equalInConstantTime(parts.check, nonceCheck(parts.random, salt, parts.unixMillis))) {
        return NonceVerdict::WrongCheck;
    }
    // A distance of exactly 300000 ms either way is still valid; 300001 is not.
    const int64_t distance = parts.unixMillis - nowUnixSeconds * 1000;
    if (distance > kNonceWindowSeconds * 1000 || distance < -kNonceWindowSeconds * 1000) {
        return NonceVerdict::OutsideWindow;
    }
    return NonceVerdict::Valid;
}

}  // namespace zubrel::protocol
