/*
 * Turns an amount of drink, given as an area, into the height it reaches in a round-bottomed bowl.
 * The constructor tabulates circular segment areas; both level functions search that table for the
 * round bottom and divide by the interior width between the straight walls. The fill frame is
 * built from the drawn level, not the verdict level.
 */
#include "cups/circle_geometry.h"

#include <algorithm>
#include <cmath>

namespace cups {

CircleGeometry::CircleGeometry(int width, float height, float cupHeight)
    : StemmedGeometry(width, height, cupHeight),
      innerRadius_(radius() - 7),
      halfDisc_(innerRadius_ * innerRadius_ * kBowlPi / 2) {
    setAreaTotalMax(static_cast<float>(double{this->width() - 14} * double{height - radius() + 7} +
                                       double{innerRadius_} * innerRadius_ * 3.1415926 * 0.5));
    for (int k = 0; k < static_cast<int>(segments_.size()); ++k) {
        const float phi = static_cast<float>(k) / kSteps * kBowlPi;
        // Area of the segment cut off by central angle phi. Step 1000 gives the half disc; step
        // 1001 serves as the upper bound of step 1000.
        segments_[k] = innerRadius_ * innerRadius_ * (phi - std::sin(phi)) / 2;
    }
    // At small angles phi and sin(phi) nearly cancel, so rounding can put neighbours out of order,
    // and the bisection needs sorted areas.
    ordered_ = std::is_sorted(segments_.begin(), segments_.end());
}

int CircleGeometry::segmentStep(float area, int last) const {
    if (ordered_) {
        // In ordered areas only the first step whose upper bound reaches `area` can hold it:
        // every earlier one ends below it, and if it starts above it so do all later ones.
        const auto* upper = std::lower_bound(segments_.begin() + 2, segments_.begin() + last + 2,
                                             area, [](float s, float a) { return s < a; });
        const int i = static_cast<int>(upper - segments_.begin()) - 1;
        return i <= last && segments_[i] <= area ? i : last + 1;
    }
    for (int i = 1; i <= last; ++i) {
        if (segments_[i] <= area && area <= segments_[i + 1]) {
            return i;
        }
    }
    return last + 1;
}

float CircleGeometry::segmentHeight(int step) const {
    // Half the central angle sets the depth: inner radius 93 at step 500 gives 93 x (1 - cos 45
    // degrees), about 27.2.
    return innerRadius_ * (1 - std::cos(static_cast<float>(step) / kSteps * kBowlPi / 2));
}

float CircleGeometry::computeResultLevel(float area) const {
    if (area > areaTotalMax()) {
        return height() + (area - areaTotalMax()) / width();
    }
    if (area >= halfDisc_) {
        return radius() + (area - halfDisc_) / (width() - 14);
    }
    return segmentHeight(segmentStep(area, kSteps - 1));
}

float CircleGeometry::drawnLevel(float area) const {
    if (area > areaTotalMax()) {
        return height();
    }
    if (area >= halfDisc_) {
        // Width 200 and area 20000 give 93 + (20000 - 13585.8) / 186, about 127.5; the verdict
        // level is 134.5.
        return innerRadius_ + (area - halfDisc_) / (width() - 14);
    }
    return segmentHeight(segmentStep(area, kSteps));
}

FillFrame CircleGeometry::fillBySwap(float area, float time, const OverflowPlan& plan) const {
    FillFrame frame;
    if (area > areaTotalMax()) {
        frame.spill = spillOver(area, time, plan);
    }
    frame.level = drawnLevel(area);
    frame.drinkLayerY = frame.level + cupHeight() - height() + 7;
    return frame;
}

}  // namespace cups
