// The hold-to-fill timing of a source cup, fed with wall-clock readings by its node.
#pragma once

#include <cstdint>

#include "engine/base/clock.h"

// Seconds to fill the whole interior of the source cup, by number of successes so far
// (the last entry serves every count from 10 up).
inline constexpr double fillCupTime[11] = {2.3, 2.1, 1.9, 1.7, 1.5, 1.3, 1.1, 1.0, 0.9, 0.8, 0.7};

namespace cups {

// How long a touch must be held before the drink starts rising, in milliseconds.
inline constexpr int64_t kFillDelayMs = 200;
// Interval of the fill tick, in seconds.
inline constexpr float kFillTickSeconds = 0.03f;

// Whole milliseconds from `start` to `now` as the fill timer counts them: the seconds part
// times 1000 plus the microsecond difference divided by 1000, truncated toward zero.
int64_t elapsedMilliseconds(engine::WallTime start, engine::WallTime now);

// Fill rate, in square points per millisecond, that fills a width x height interior in 2.3 s.
float defaultFillSpeed(float width, float height);

// Fill rate after `successCount` successes in the speeding-up mode (counts past 10 use the
// fastest time, 0.7 s; negative counts are treated as 0).
float fillSpeedBySuccessCount(float width, float height, int successCount);

// The touch-to-fill state of one cup: disabled, armed, holding, filling, ended. The node
// forwards touch-began, every 0.03 s tick and touch-ended with the wall time of each, and
// turns the returned events into delegate calls, sound and the drink picture.
class TouchFill {
  public:
    // What an end of the touch amounted to.
    enum class EndKind {
        Ignored,    // the touch had already ended
        Cancelled,  // released before the hold delay passed (as measured by a tick)
        Finished,   // drink was poured
    };

    // The result of ending a touch; area and seconds are set when Finished.
    struct End {
        EndKind kind = EndKind::Ignored;
        float area = 0;
        float seconds = 0;
    };

    // The result of one tick.
    struct Tick {
        bool fillStarted = false;  // this tick is the first past the hold delay
        bool filling = false;      // the drink level moved (areaTotal is current)
        End end;                   // the cup reached capacity and ended the touch itself
    };

    // A cup of this capacity (square points, up to the rim), disabled.
    explicit TouchFill(float areaTotalMax);

    // Arms the cup for a new fill at the given rate (the node's startTouch).
    void arm(float fillSpeed);
    // Allows or refuses new touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Replaces the capacity (a shape knows it only once its lines are drawn).
    void setAreaTotalMax(float areaTotalMax) { areaTotalMax_ = areaTotalMax; }
    // Replaces the fill rate, in square points per millisecond.
    void setFillSpeed(float fillSpeed) { fillSpeed_ = fillSpeed; }

    // A touch began at `now`; returns false when touches are disabled (the touch is not
    // claimed). A touch while armed restarts the hold from `now`.
    bool touchBegan(engine::WallTime now);
    // The 0.03 s tick while the touch is held; does nothing unless a touch is being held.
    Tick tick(engine::WallTime now);
    // The touch ended or was cancelled at `now`.
    End touchEnded(engine::WallTime now);

    // Whether a touch may start a fill.
    bool enabled() const { return enabled_; }
    // Whether a touch is being held and the tick should run.
    bool holding() const { return holding_; }
    // The hold delay has passed during the current touch.
    bool fillStarted() const { return fillStarted_; }
    // Area poured in by the touch so far.
    float areaTotal() const { return areaTotal_; }
    // Capacity up to the rim.
    float areaTotalMax() const { return areaTotalMax_; }
    // Current fill rate.
    float fillSpeed() const { return fillSpeed_; }

  private:
    // Area after `elapsedMs` of holding, clamped to capacity; sets `clamped` when it was.
    float areaAfter(int64_t elapsedMs, bool& clamped) const;

    float areaTotalMax_;
    float areaTotal_ = 0;
    float fillSpeed_ = 0;
    bool enabled_ = false;
    bool holding_ = false;
    bool fillStarted_ = false;
    engine::WallTime touchStart_;
};

}  // namespace cups
