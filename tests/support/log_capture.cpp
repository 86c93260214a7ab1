/*
 * Redirects the engine's log into a list that tests can search, from construction to destruction.
 */
#include "tests/support/log_capture.h"

#include "engine/base/log.h"

namespace testing_support {

LogCapture::LogCapture() {
    // The sink holds `this`, which is why copying is deleted; each line is copied because a
    // string_view owns nothing.
    engine::setLogSink([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
    engine::setLogSink({});
}

bool LogCapture::contains(const std::string& text) const {
    for (const auto& line : lines_) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string LogCapture::text() const {
    std::string all;
    for (const auto& line : lines_) {
        all += line;
        all += '\n';
    }
    return all;
}

}  // namespace testing_support
