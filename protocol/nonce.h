// The single-use nonce of a request: a random number, the time and a digest over both and
// the salt shared with the server.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zubrel::protocol {

// How far, in seconds, a nonce's time may be from the server's clock either way.
inline constexpr int64_t kNonceWindowSeconds = 300;
// The random part lies in [0, kNonceRandomRange).
inline constexpr int kNonceRandomRange = 1000000;

// The parts of a nonce "%06d" random, "%lld" milliseconds, "_", check.
struct NonceParts {
    int random = 0;
    int64_t unixMillis = 0;
    std::string check;
};

// A number in [0, kNonceRandomRange) from the operating system's random source, unbiased.
// -1 when the source cannot be read.
int nonceRandomNumber();

// SHA-1 hexadecimal of "%06d%s%lld" over the random part, the salt and the milliseconds.
std::string nonceCheck(int random, std::string_view salt, int64_t unixMillis);

// The nonce for a random part and a Unix time in whole seconds (its milliseconds end "000").
std::string makeNonce(int random, int64_t unixSeconds, std::string_view salt);

// Splits a nonce of the exact form: 6 digits, 13 digits, "_", 40 lower-case hexadecimal
// digits. False when it has any other form.
bool parseNonce(std::string_view nonce, NonceParts& parts);

enum class NonceVerdict {
    Valid,
    Malformed,     // not the form parseNonce accepts
    WrongCheck,    // the digest does not match the salt
    OutsideWindow  // the time is more than the window away from now
};

// Form, digest (compared in constant time) and window against the server's Unix time.
// Whether the nonce was seen before is the caller's to know.
NonceVerdict checkNonce(std::string_view nonce, std::string_view salt, int64_t nowUnixSeconds);

}  // namespace zubrel::protocol
