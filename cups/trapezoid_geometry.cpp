/*
 * Converts areas into levels and spill for a glass with leaning walls. computeResultLevel carries
 * on above the rim for the verdict, while fillBySwap stops the drawn level there and shows the
 * excess as spill; both count the barrier as extra drink.
 */
#include "cups/trapezoid_geometry.h"

#include <cmath>

namespace cups {

TrapezoidGeometry::TrapezoidGeometry(float width, float height, std::optional<Barrier> barrier)
    : width_(width),
      height_(height),
      barrier_(barrier),
      topExtra_(static_cast<float>(height * kTrapezoidLean)),
      areaTotalMax_((width + topExtra_) * height) {}

float TrapezoidGeometry::computeResultLevel(float area) const {
    const float a = withBarrier(area);
    if (a > areaTotalMax_) {
        return height_ + (a - areaTotalMax_) / topWidth();
    }
    // Solves the quadratic by completing the square. With width 213, e is 500; an area of 23430
    // gives sqrt(110000 + 250000) - 500 = 100.
    const auto e = static_cast<float>(width_ * 0.5 / kTrapezoidLean);
    return static_cast<float>(std::sqrt(a / kTrapezoidLean + e * e) - e);
}

FillFrame TrapezoidGeometry::fillBySwap(float area, float time, const OverflowPlan& plan) const {
    FillFrame frame;
    const float a = withBarrier(area);
    if (a > areaTotalMax_) {
        const float over = (a - areaTotalMax_) / topWidth();
        frame.spill = spillState(over, height_ + 5, plan, time);
        frame.level = height_;
    } else {
        frame.level = computeResultLevel(area);
    }
    // Zero at the rim and negative below it.
    frame.drinkLayerY = frame.level - height_;
    return frame;
}

OverflowPlan TrapezoidGeometry::initOverflow(float sourceArea, float duration) const {
    return planOverflow(sourceArea, duration, areaTotalMax_, topWidth() * 10, height_ + 10);
}

}  // namespace cups
