/*
 * Plans a spill once per pour, then answers from that plan on each tick which bulge shows and how
 * far the spill has slid.
 */
#include "cups/overflow.h"

#include <algorithm>

namespace cups {

OverflowPlan planOverflow(float sourceArea, float duration, float areaTotalMax, float meniscus,
                          float overflowDropMax) {
    OverflowPlan plan;
    plan.overflowArea = std::max(0.0f, sourceArea - areaTotalMax - meniscus);
    plan.overflowDropMax = overflowDropMax;
    // Pouring 300 in 3 s into a capacity of 200 with a meniscus of 50 spills 50, starting at 250 x
    // 3 / 300 = 2.5 s; the ratio 0.25 picks picture 1. `sourceArea` must not be 0.
    plan.overflowStartTime = (areaTotalMax + meniscus) * duration / sourceArea;
    const float ratio = plan.overflowArea / areaTotalMax;
    plan.spillPicture = ratio <= 0.5f ? 1 : (ratio <= 1 ? 2 : 3);
    return plan;
}

const char* spillPictureFrame(int spillPicture) {
    switch (spillPicture) {
        case 2:
            return "drink_overflow_2.png";
        case 3:
            return "drink_overflow_3.png";
        default:
            return "drink_overflow_1.png";
    }
}

SpillState spillState(float over, float spillTop, const OverflowPlan& plan, float time) {
    if (over <= kBigBulgeOver) {
        return {Bulge::Small, 0};
    }
    const float slid =
        std::min((time - plan.overflowStartTime) * kSpillSpeed, plan.overflowDropMax);
    return {Bulge::Big, spillTop - slid};
}

}  // namespace cups
