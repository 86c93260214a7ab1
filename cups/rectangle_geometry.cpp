/*
 * Relates area, level and tilt for a straight-walled cup, both as the source that pours and as the
 * target that fills. While pouring, drainBySwap compares the area held with the most the tilted
 * cup can keep, the sum of computeTArea and computePArea, and derives the drawing from what
 * remains. While filling, initOverflow plans the spill once and fillBySwap reads that plan on each
 * tick. Nothing changes after construction, so the queries can come in any order.
 */
#include "cups/rectangle_geometry.h"

#include <cmath>
#include <numbers>

namespace cups {
namespace {

constexpr double kHalfPi = std::numbers::pi / 2;

// atan2 of single-precision operands, evaluated in double and stored as float.
float angleOf(float y, float x) {
    return static_cast<float>(std::atan2(double{y}, double{x}));
}

}  // namespace

// barrierArea() reads barrier_, so barrier_ must stay declared before areaTotalMax_: members are
// initialised in declaration order.
RectangleGeometry::RectangleGeometry(float width, float height, std::optional<Barrier> barrier)
    : width_(width),
      height_(height),
      barrier_(barrier),
      areaTotalMax_(width * height - barrierArea()),
      diagonalAngle_(angleOf(height, width)) {}

// Up to half full the drink at the lip is a triangle on the right wall; above that, the empty part
// is the triangle. For 100 x 200 holding 10000, both formulas give a tangent of 2, the diagonal.
float RectangleGeometry::computeThresholdAngle(float areaTotal) const {
    if (areaTotal <= areaTotalMax_ * 0.5f) {
        return angleOf(height_ * height_, 2 * areaTotal);
    }
    return angleOf(2 * (areaTotalMax_ - areaTotal), width_ * width_);
}

float RectangleGeometry::computeTArea(float theta) const {
    if (theta <= diagonalAngle_) {
        return width_ * std::tan(theta) * width_ * 0.5f;
    }
    if (static_cast<double>(theta) < kHalfPi) {
        const double leg = height_ * std::tan(kHalfPi - theta);
        return static_cast<float>(leg * height_ * 0.5);
    }
    return 0;
}

float RectangleGeometry::computePArea(float theta) const {
    if (theta <= diagonalAngle_) {
        return width_ * (height_ - width_ * std::tan(theta));
    }
    return 0;
}

TiltFrame RectangleGeometry::drainBySwap(float theta, float areaTotal) const {
    const float t = computeTArea(theta);
    const float p = computePArea(theta);
    TiltFrame frame;
    // Below the threshold tilt the cup could hold more than it has; the floor of 0 keeps `poured`
    // from going negative.
    frame.poured = std::fmax(areaTotal - (t + p), 0.0f);
    frame.areaRemain = areaTotal - frame.poured;

    const float remain = frame.areaRemain;
    const float sine = std::sin(theta);
    const float cosine = std::cos(theta);
    if (theta < diagonalAngle_ && remain > t) {
        // The wedge reaches width x sin(theta), the raised corner's height; the rest spreads over
        // a surface width / cos(theta) long.
        frame.surfaceY = (remain - t) * cosine / width_ + width_ * sine;
    } else if (static_cast<double>(theta) <= kHalfPi) {
        frame.surfaceY = std::sqrt(2 * sine * cosine * remain);
    } else {
        frame.surfaceY = 0;
        frame.drinkVisible = false;
    }
    frame.rotation = theta * 180 / std::numbers::pi_v<float>;
    frame.drinkLayerY = frame.surfaceY - height_;
    // The turn carries the lip from (0, height) to (height x sin, height x cos); this shift brings
    // it back.
    frame.shift = {-height_ * sine, height_ - height_ * cosine};
    return frame;
}

float RectangleGeometry::computeResultLevel(float area) const {
    return (area + barrierArea()) / width_;
}

FillFrame RectangleGeometry::fillBySwap(float area, float time, const OverflowPlan& plan) const {
    FillFrame frame;
    if (area > areaTotalMax_) {
        const float over = (area + barrierArea()) / width_ - height_;
        frame.spill = spillState(over, height_ + 5, plan, time);
        frame.level = height_;
    } else if (barrier_) {
        // The barrier counts as wide as it is high. With width 100, barrier height 20 and area
        // 400, the limit is 1600, and both formulas give level 20 there.
        const float besideBarrier = barrier_->height * (width_ - barrier_->height);
        frame.level = area > besideBarrier ? (area + barrier_->area) / width_
                                           : area / (width_ - barrier_->height);
    } else {
        frame.level = area / width_;
    }
    frame.drinkLayerY = frame.level - height_;
    return frame;
}

OverflowPlan RectangleGeometry::initOverflow(float sourceArea, float duration) const {
    // 10 x width is the area standing 10 points over the rim, the same height at which spillState
    // turns to the big bulge.
    return planOverflow(sourceArea, duration, areaTotalMax_, 10 * width_, height_ + 10);
}

}  // namespace cups
