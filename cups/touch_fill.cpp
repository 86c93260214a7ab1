/*
 * Turns the length of a held touch into a poured area. A cup is armed, touchBegan notes the start,
 * and tick updates the area until touchEnded or a full cup closes the hold. The area is worked out
 * afresh from the start time, so late or uneven ticks add no error.
 */
#include "cups/touch_fill.h"

#include <algorithm>
#include <iterator>

namespace cups {

int64_t elapsedMilliseconds(engine::WallTime start, engine::WallTime now) {
    // The microsecond part may be negative: from 1 s 900000 to 2 s 100000 gives 1000 - 800 = 200.
    return (now.seconds - start.seconds) * 1000 + (now.microseconds - start.microseconds) / 1000;
}

float defaultFillSpeed(float width, float height) {
    return width * height / 2300;
}

float fillSpeedBySuccessCount(float width, float height, int successCount) {
    const int last = static_cast<int>(std::size(fillCupTime)) - 1;
    const int index = std::clamp(successCount, 0, last);
    return static_cast<float>(width * height / (fillCupTime[index] * 1000));
}

TouchFill::TouchFill(float areaTotalMax) : areaTotalMax_(areaTotalMax) {}

void TouchFill::arm(float fillSpeed) {
    enabled_ = true;
    fillSpeed_ = fillSpeed;
}

bool TouchFill::touchBegan(engine::WallTime now) {
    if (!enabled_) {
        return false;
    }
    touchStart_ = now;
    holding_ = true;
    fillStarted_ = false;
    return true;
}

float TouchFill::areaAfter(int64_t elapsedMs, bool& clamped) const {
    // The delay is taken off so that filling starts from zero: 300 ms at a rate of 10 gives 1000.
    const auto area =
        static_cast<float>(static_cast<double>(elapsedMs - kFillDelayMs) * fillSpeed_);
    clamped = area > areaTotalMax_;
    return clamped ? areaTotalMax_ : area;
}

TouchFill::Tick TouchFill::tick(engine::WallTime now) {
    Tick result;
    if (!holding_) {
        return result;
    }
    const int64_t elapsed = elapsedMilliseconds(touchStart_, now);
    if (elapsed <= kFillDelayMs) {
        return result;
    }
    if (!fillStarted_) {
        fillStarted_ = true;
        result.fillStarted = true;
    }
    bool clamped = false;
    areaTotal_ = areaAfter(elapsed, clamped);
    result.filling = true;
    if (clamped) {
        // Ending at the same reading yields the capped area and clears holding_, so the later
        // release of the finger is Ignored.
        result.end = touchEnded(now);
    }
    return result;
}

TouchFill::End TouchFill::touchEnded(engine::WallTime now) {
    End result;
    if (!holding_) {
        return result;
    }
    // Only tick sets this flag, so a release at 250 ms with no tick since 200 ms is still
    // Cancelled.
    if (fillStarted_) {
        const int64_t elapsed = elapsedMilliseconds(touchStart_, now);
        bool clamped = false;
        areaTotal_ = areaAfter(elapsed, clamped);
        // The seconds include the hold delay: 1200 ms of holding reports 1.2 although drink ran
        // for 1000 ms.
        result = {EndKind::Finished, areaTotal_, static_cast<float>(elapsed / 1000.0)};
    } else {
        result.kind = EndKind::Cancelled;
    }
    fillStarted_ = false;
    holding_ = false;
    return result;
}

}  // namespace cups
