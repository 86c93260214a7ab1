// The server's log: one line per event on standard error, with a UTC time stamp.
// Callers never pass secrets (keys, salts, device ids in full, signatures).
#pragma once

#include <string_view>

namespace zubrel::server {

void logLine(std::string_view text);

// The first characters of a device id, enough to follow one player through the log.
std::string_view idPrefix(std::string_view uid);

}  // namespace zubrel::server
