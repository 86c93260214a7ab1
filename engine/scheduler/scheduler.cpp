/*
 * Keeps timers in one vector in scheduling order and calls those that fall due while update()
 * walks it. Removal takes two steps: a timer is first marked dead, which hides it from lookups,
 * counts and frames, and sweep() erases it later, when update() is not walking the vector. A frame
 * passes through update() or, when nothing is due, through advanceWithoutCalls(); both move the
 * frame counter that decides when a new timer starts to count.
 */
#include "engine/scheduler/scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

struct Scheduler::Timer {
    TimerCallback callback;
    const void* target = nullptr;
    const SchedulerTarget* pauseSource = nullptr;
    std::string key;
    float interval = 0;
    // The phase at which the next call comes: the delay before the first call if one was given,
    // the interval afterwards.
    float due = 0;
    float phase = 0;
    // Kept apart from phase, which loses the dropped intervals, so that the callback is told the
    // full elapsed time.
    float sinceLastCall = 0;
    unsigned callsLeft = 0;  // after the next one; kRepeatForever never runs out
    uint64_t scheduledInFrame = 0;
    bool dead = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::find(const void* target, const std::string& key) const {
    for (const auto& timer : timers_) {
        if (!timer->dead && timer->target == target && timer->key == key) {
            return timer.get();
        }
    }
    return nullptr;
}

void Scheduler::schedule(TimerCallback callback, const void* target,
                         const SchedulerTarget* pauseSource, const std::string& key, float interval,
                         unsigned repeat, float delay) {
    if (Timer* existing = find(target, key)) {
        // Only marked, because this may run inside update(), even from the very callback being
        // replaced. The replacement goes to the end of the firing order.
        existing->dead = true;
        needsSweep_ = true;
    }
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->pauseSource = pauseSource;
    timer->key = key;
    timer->interval = std::max(0.0F, interval);
    timer->due = delay > 0 ? delay : timer->interval;
    timer->callsLeft = repeat;
    // Work scheduled by this frame's input or timers starts counting with the next frame.
    timer->scheduledInFrame = updating_ ? frame_ : frame_ + 1;
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    if (Timer* timer = find(target, key)) {
        timer->dead = true;
        needsSweep_ = true;
    }
    // Inside update() the erase has to wait: the loop indexes timers_, and the callback being
    // removed may be the one running.
    if (!updating_) {
        sweep();
    }
}

void Scheduler::unscheduleAll(const void* target) {
    for (auto& timer : timers_) {
        if (timer->target == target) {
            timer->dead = true;
            needsSweep_ = true;
        }
    }
    if (!updating_) {
        sweep();
    }
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return find(target, key) != nullptr;
}

std::size_t Scheduler::timerCount() const {
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->dead; }));
}

bool Scheduler::runsIn(const Timer& timer, uint64_t frame) {
    return !timer.dead && timer.scheduledInFrame <= frame &&
           !(timer.pauseSource && timer.pauseSource->isSchedulerPaused());
}

bool Scheduler::advanceWithoutCalls(float dt) {
    const uint64_t frame = frame_ + 1;
    // The same float sum update() compares, so a timer is due here exactly when it would be there.
    const bool anyDue = std::any_of(timers_.begin(), timers_.end(), [&](const auto& timer) {
        return runsIn(*timer, frame) && !(timer->phase + dt < timer->due);
    });
    if (anyDue) {
        return false;
    }
    // Nothing has been written before this point, so after a false return the caller can run
    // update() with the same dt.
    frame_ = frame;
    for (auto& timer : timers_) {
        if (runsIn(*timer, frame)) {
            timer->phase += dt;
            timer->sinceLastCall += dt;
        }
    }
    sweep();
    return true;
}

void Scheduler::update(float dt) {
    ++frame_;
    updating_ = true;
    // Timers appended by callbacks sit beyond `count` and wait for the next frame.
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer& timer = *timers_[i];
        if (!runsIn(timer, frame_)) {
            continue;
        }
        timer.phase += dt;
        timer.sinceLastCall += dt;
        if (timer.phase < timer.due) {
            continue;
        }
        const float reported = timer.sinceLastCall;
        timer.sinceLastCall = 0;
        timer.phase -= timer.due;
        // With interval 1 and a phase of 3.25, the subtraction leaves 2.25 and fmod 0.25: one call
        // is made and two whole intervals are dropped. Interval 0 skips fmod, which would give
        // NaN, and is due again next frame.
        timer.phase = timer.interval > 0 ? std::fmod(timer.phase, timer.interval) : 0;
        timer.due = timer.interval;
        // Settled before the call, so a last callback already sees its key as unscheduled and may
        // schedule it anew. A repeat of 2 passes here with 2, 1 and 0: three calls.
        if (timer.callsLeft == 0) {
            timer.dead = true;
            needsSweep_ = true;
        } else if (timer.callsLeft != kRepeatForever) {
            --timer.callsLeft;
        }
        // Pointer-stable storage keeps the callback alive even if it schedules more timers.
        timer.callback(reported);
    }
    updating_ = false;
    sweep();
}

void Scheduler::sweep() {
    if (!needsSweep_) {
        return;
    }
    // Cleared before any callback is destroyed, so that a timer marked during the destruction
    // below sets it again and gets its own sweep.
    needsSweep_ = false;
    // Destroying a callback can release objects whose destructors unschedule more timers.
    std::vector<std::unique_ptr<Timer>> dead;
    for (auto& timer : timers_) {
        if (timer->dead) {
            dead.push_back(std::move(timer));
        }
    }
    // The emptied entries must go before dead.clear(), since a destructor that unschedules walks
    // timers_ and dereferences each entry.
    std::erase_if(timers_, [](const auto& t) { return t == nullptr; });
    dead.clear();
}

}  // namespace engine
