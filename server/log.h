// The server's log: one line per event on standard error, with a UTC time stamp.
// Callers never pass secrets (keys, salts, device ids in full, signatures).
#pragma once

#include <string>
#include <string_view>

namespace zubrel::server {

void logLine(std::string_view text);

// A short tag of a device id, enough to follow one player through the log. The id itself
// signs requests as its player, so no part of it is written.
std::string playerTag(std::string_view uid);

}  // namespace zubrel::server
