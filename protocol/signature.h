// The request signature and the duel result's check value.
#pragma once

#include <string>
#include <string_view>

namespace zubrel::protocol {

// The operating system id: the "os" segment and the first element of the signature.
inline constexpr std::string_view kOsId = "1";

// MD5 hexadecimal of "{1}{uid}{method}{nonce}{application key}". It covers neither the
// parameters nor the jmid and gid segments. `uid` is the raw value, before URL encoding.
std::string requestSignature(std::string_view uid, std::string_view method, std::string_view nonce,
                             std::string_view appKey);

// The values of a challenge_result request that its "srt" check covers, before URL encoding.
struct ResultCheckFields {
    std::string_view uid;
    std::string_view uid2;
    std::string_view status;
    std::string_view cupSequence;
    std::string_view timeSequence;
    std::string_view heightSequence;
    std::string_view cupsHeight;
};

// MD5 hexadecimal of "{uid}{uid2}{status}{cup_sequence}{time_sequence}{height_sequence}
// {cups_height}" (no blank between the braces).
std::string resultCheck(const ResultCheckFields& fields);

}  // namespace zubrel::protocol
