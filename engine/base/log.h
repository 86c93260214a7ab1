// The engine's debug log: printf-style lines to stderr or to a sink that tests capture.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Receives each finished log line without its trailing newline.
using LogSink = std::function<void(std::string_view line)>;

// Writes one formatted line to the current sink.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes one formatted line only while debug logging is on (off by default): for raw data,
// such as network answers, that may carry other people's identifiers.
void debugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setDebugLogging(bool enabled);
bool debugLogging();

// Replaces the sink; an empty sink restores the default (standard error).
void setLogSink(LogSink sink);

// Formats like printf into a std::string.
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
