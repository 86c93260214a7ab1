/*
 * Gives the process one replaceable source of time: clock() returns the clock handed to
 * setClock(), or a shared SystemClock when there is none. SystemClock reads the chrono clocks,
 * ManualClock keeps its own counters, and both turn wall seconds into a date through dateOf().
 */
#include "engine/base/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

LocalDate dateOf(std::time_t seconds, bool local) {
    std::tm parts{};
    if (local) {
        localtime_r(&seconds, &parts);
    } else {
        gmtime_r(&seconds, &parts);
    }
    // The tm fields count years from 1900 and months from 0: 1700000000 in UTC gives 123, 10 and
    // 14, so 2023-11-14.
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

SystemClock& systemClock() {
    static SystemClock instance;
    return instance;
}

// Not owned: a replacement must stay alive until setClock() is called again.
Clock* active = nullptr;

}  // namespace

WallTime Clock::realTime() const {
    return systemClock().wallTime();
}

double SystemClock::monotonicSeconds() const {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

WallTime SystemClock::wallTime() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    return {micros / 1000000, micros % 1000000};
}

LocalDate SystemClock::localDate() const {
    return dateOf(static_cast<std::time_t>(wallTime().seconds), true);
}

ManualClock::ManualClock(int64_t unixSeconds, int utcOffsetSeconds)
    : wallMicros_(unixSeconds * 1000000), utcOffset_(utcOffsetSeconds) {}

void ManualClock::advance(double seconds) {
    monotonic_ += seconds;
    // Rounded to whole microseconds, so a step of 1/60 s adds 16667.
    wallMicros_ += std::llround(seconds * 1e6);
}

void ManualClock::setUnixTime(int64_t unixSeconds, int64_t microseconds) {
    wallMicros_ = unixSeconds * 1000000 + microseconds;
}

WallTime ManualClock::wallTime() const {
    return {wallMicros_ / 1000000, wallMicros_ % 1000000};
}

LocalDate ManualClock::localDate() const {
    // The offset is added first and the sum read as UTC, so the machine's time zone plays no part:
    // 1700000000 with an offset of 7200 falls on 2023-11-15.
    return dateOf(static_cast<std::time_t>(wallTime().seconds + utcOffset_), false);
}

Clock& clock() {
    return active ? *active : systemClock();
}

void setClock(Clock* clock) {
    active = clock;
}

}  // namespace engine
