/*
 * Formats printf-style messages and hands each finished line to one shared output. log() and
 * debugLog() format through vformat() and deliver through writeLine(), which picks the sink or
 * standard error under a mutex shared with setLogSink().
 */
#include "engine/base/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

std::atomic<bool> debugEnabled{false};

void writeLine(const std::string& line) {
    // Threads other than the main one log too (HTTP worker, kit callbacks).
    const std::lock_guard lock(sinkMutex());
    if (currentSink()) {
        // The sink runs with the mutex held, so it must not log or call setLogSink() itself: the
        // mutex is not recursive and the thread would wait for itself.
        currentSink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

std::string vformat(const char* format, va_list args) {
    // Formatting happens twice, first to measure and then to write. The first pass uses up its
    // argument list, hence the copy.
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Covers an empty result as well as a formatting error, which is negative.
    if (size <= 0) {
        return {};
    }
    std::string text(static_cast<size_t>(size), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = vformat(format, args);
    va_end(args);
    writeLine(line);
}

void debugLog(const char* format, ...) {
    // Checked before formatting, so a disabled call costs only an atomic read.
    if (!debugEnabled.load()) {
        return;
    }
    va_list args;
    va_start(args, format);
    const std::string line = vformat(format, args);
    va_end(args);
    writeLine(line);
}

void setDebugLogging(bool enabled) {
    debugEnabled.store(enabled);
}

bool debugLogging() {
    return debugEnabled.load();
}

void setLogSink(LogSink sink) {
    const std::lock_guard lock(sinkMutex());
    currentSink() = std::move(sink);
}

std::string formatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    return text;
}

}  // namespace engine
