// The one injectable source of time. No other code reads the system clock.
#pragma once

#include <cstdint>

namespace engine {

// Seconds and microseconds since the Unix epoch.
struct WallTime {
    int64_t seconds = 0;
    int64_t microseconds = 0;
};

// A calendar date in local time.
struct LocalDate {
    int year = 1970;
    int month = 1;
    int day = 1;
    // The date as the number yyyymmdd.
    constexpr int yyyymmdd() const { return year * 10000 + month * 100 + day; }
};

// Four faces of time that always move together, and the machine's real time beside them.
class Clock {
  public:
    virtual ~Clock() = default;
    // Monotonic seconds; the director takes frame deltas from it.
    virtual double monotonicSeconds() const = 0;
    // Wall time with microseconds.
    virtual WallTime wallTime() const = 0;
    // Whole Unix seconds.
    int64_t unixSeconds() const { return wallTime().seconds; }
    // Today's local date.
    virtual LocalDate localDate() const = 0;
    // The machine's real time, which no test or bot moves: for values that a remote peer
    // checks against its own clock (request nonces).
    virtual WallTime realTime() const;
};

// The machine's clock.
class SystemClock final : public Clock {
  public:
    double monotonicSeconds() const override;
    WallTime wallTime() const override;
    LocalDate localDate() const override;
};

// A clock that only moves when told; all faces advance together.
class ManualClock final : public Clock {
  public:
    // Starts at the given Unix time; local time is UTC shifted by utcOffsetSeconds.
    explicit ManualClock(int64_t unixSeconds = 1700000000, int utcOffsetSeconds = 0);

    // Moves every face forward.
    void advance(double seconds);
    // Jumps wall time and date (not the monotonic face), like a changed device clock.
    void setUnixTime(int64_t unixSeconds, int64_t microseconds = 0);

    double monotonicSeconds() const override { return monotonic_; }
    WallTime wallTime() const override;
    LocalDate localDate() const override;

  private:
    double monotonic_ = 0;
    int64_t wallMicros_ = 0;
    int utcOffset_ = 0;
};

// The clock the process uses (a SystemClock unless replaced).
Clock& clock();
// Replaces the process clock; null restores the system clock. The caller keeps ownership.
void setClock(Clock* clock);

}  // namespace engine
