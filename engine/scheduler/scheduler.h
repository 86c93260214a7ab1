// Timers and per-frame updates, fired once per frame in the order they were scheduled.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Called with the seconds since the callback's previous call (or since it was scheduled).
using TimerCallback = std::function<void(float dt)>;

// Repeat count meaning "until unscheduled".
inline constexpr unsigned kRepeatForever = ~0U;

// Something timers belong to; its timers do not run while it reports itself paused.
class SchedulerTarget {
  public:
    virtual bool isSchedulerPaused() const = 0;

  protected:
    ~SchedulerTarget() = default;
};

// Keeps every timer of the process. Timing rule: a timer's phase accumulates frame time and
// fires when it reaches the interval; the remainder is carried into the next interval, and
// whole intervals missed in one long frame are dropped, so it fires at most once per frame.
class Scheduler {
  public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Schedules `callback` under (target, key). The first call comes `delay` seconds after
    // scheduling when delay > 0, else one interval after; then every interval. `repeat` counts
    // the calls after the first. Scheduling an existing key replaces it and restarts its time.
    void schedule(TimerCallback callback, const void* target, const SchedulerTarget* pauseSource,
                  const std::string& key, float interval, unsigned repeat, float delay);
    // Removes the timer; safe inside any callback, including its own.
    void unschedule(const void* target, const std::string& key);
    // Removes every timer of the target.
    void unscheduleAll(const void* target);
    // True when (target, key) is scheduled and not yet finished.
    bool isScheduled(const void* target, const std::string& key) const;

    // Advances every timer by one frame; timers scheduled during this frame wait for the next.
    void update(float dt);
    // The same frame when no timer falls due in it: only the timers' time moves. False, with
    // nothing changed, when one would be called.
    bool advanceWithoutCalls(float dt);

    // Number of live timers.
    std::size_t timerCount() const;

  private:
    struct Timer;
    Timer* find(const void* target, const std::string& key) const;
    // Whether the timer counts time in the given frame.
    static bool runsIn(const Timer& timer, uint64_t frame);
    void sweep();

    std::vector<std::unique_ptr<Timer>> timers_;
    uint64_t frame_ = 0;
    bool updating_ = false;
    bool needsSweep_ = false;
};

}  // namespace engine
