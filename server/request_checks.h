// The checks every request passes before any method runs, in order: the path layout, the
// method, the application, the os, the caller's id, value lengths, the nonce's form, the
// signature, the nonce's check digest and its time. Single use is the database's to check.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "protocol/url_layout.h"
#include "server/error_codes.h"
#include "server/server_settings.h"

namespace zubrel::server {

// Longest accepted values, in bytes after decoding.
inline constexpr std::size_t kMaxTargetBytes = 4096;
inline constexpr std::size_t kMaxIdBytes = 128;  // uid, jmid
inline constexpr std::size_t kMaxGidBytes = 16;
inline constexpr std::size_t kMaxParameterBytes = 1024;
inline constexpr std::size_t kMaxParameters = 16;

struct CheckedRequest {
    protocol::RequestPath path;
    std::int64_t nonceTimeMs = 0;
};

enum class CheckOutcome {
    Passed,
    NotFound,  // not a game request at all: HTTP 404
    Refused    // a game request refused with an error code
};

struct CheckResult {
    CheckOutcome outcome = CheckOutcome::Refused;
    ErrorCode error = ErrorCode::None;
};

CheckResult checkRequest(std::string_view target, const ServerSettings& settings,
                         const std::function<bool(std::string_view)>& knownMethod,
                         std::int64_t nowUnixSeconds, CheckedRequest& out);

}  // namespace zubrel::server
