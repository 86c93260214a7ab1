/*
 * Keeps the clock of one pour and turns elapsed time into a tilt; start must come before step has
 * any effect.
 */
#include "cups/pour_progress.h"

namespace cups {

void PourProgress::start(float startAngle, float duration) {
    startAngle_ = startAngle;
    duration_ = duration;
    elapsed_ = 0;
    pouring_ = true;
}

PourProgress::Step PourProgress::step(float dt) {
    Step result;
    if (!pouring_) {
        result.angle = startAngle_;
        result.elapsed = elapsed_;
        return result;
    }
    elapsed_ += dt;
    if (elapsed_ >= duration_) {
        // Clamped so the last fraction is exactly 1: with a duration of 2, a tick from 1.98 to
        // 2.01 counts as 2.
        elapsed_ = duration_;
        pouring_ = false;
        result.done = true;
    }
    const double fraction = double{elapsed_} / duration_;
    result.angle = static_cast<float>(startAngle_ + fraction * (kPourEndAngle - startAngle_));
    result.elapsed = elapsed_;
    return result;
}

}  // namespace cups
