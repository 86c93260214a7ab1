/*
 * Works out the spill for the stemmed shapes, which must call setAreaTotalMax before either spill
 * method is used.
 */
#include "cups/stemmed_geometry.h"

namespace cups {

StemmedGeometry::StemmedGeometry(int width, float height, float cupHeight)
    : width_(static_cast<float>(width)),
      height_(height),
      cupHeight_(cupHeight),
      halfWidth_(static_cast<float>(width / 2)) {}

OverflowPlan StemmedGeometry::initOverflow(float sourceArea, float duration) const {
    return planOverflow(sourceArea, duration, areaTotalMax_, 10 * width_,
                        height_ + cupHeight_ + 10);
}

SpillState StemmedGeometry::spillOver(float area, float time, const OverflowPlan& plan) const {
    // An area 1000 over capacity with a width of 200 gives an excess height of 5.
    const float over = (area - areaTotalMax_) / width_;
    return spillState(over, height_ + cupHeight_ + 5, plan, time);
}

}  // namespace cups
