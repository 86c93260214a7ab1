// Geometry of the V-shaped goblet on a stem: apex at the top of the stem, rim corners `width`
// apart `height` above it. Levels are measured from the top of the stem.
#pragma once

#include "cups/stemmed_geometry.h"

namespace cups {

// A triangle-goblet target cup: width argument, height (its rim line) and stem height.
class GobletGeometry : public StemmedGeometry {
  public:
    // Capacity: the triangle, width x height / 2.
    GobletGeometry(int width, float height, float cupHeight);

    // The level of `area`: sqrt(2 area height / width) in the V, then rising over the full
    // width above the rim.
    float computeResultLevel(float area) const;
    // The drawn state after `area` has poured in by pour time `time`; over capacity the
    // level stays at the rim.
    FillFrame fillBySwap(float area, float time, const OverflowPlan& plan) const;
};

}  // namespace cups
