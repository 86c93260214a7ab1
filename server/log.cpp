/*
 * Writes stamped lines to standard error, one thread at a time under a shared mutex, and derives
 * the tags that stand for players in them.
 */
#include "server/log.h"

#include "protocol/digest.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

namespace zubrel::server {

void logLine(std::string_view text) {
    static std::mutex mutex;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    const std::lock_guard lock(mutex);
    std::fprintf(stderr, "%s %.*s\n", stamp, static_cast<int>(text.size()), text.data());
}

std::string playerTag(std::string_view uid) {
    // Eight hex digits are the first four bytes of the digest.
    return protocol::sha1Hex(uid).substr(0, 8);
}

}  // namespace zubrel::server
