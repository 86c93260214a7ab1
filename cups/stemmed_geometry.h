// What the two glasses on a stem share: their frame above the stem and their spill, which
// runs over the full width argument and may slide down past the stem.
#pragma once

#include "cups/overflow.h"

namespace cups {

// The frame and overflow of a bowl or goblet whose levels are measured from the stem's top.
class StemmedGeometry {
  public:
    // The width argument.
    float width() const { return width_; }
    // Interior height above the stem.
    float height() const { return height_; }
    // The stem height.
    float cupHeight() const { return cupHeight_; }
    // The integer half of the width argument (the bowl's radius, the V's half width).
    float halfWidth() const { return halfWidth_; }
    // Capacity up to the rim.
    float areaTotalMax() const { return areaTotalMax_; }

    // The spill plan; the meniscus is 10 x width and the spill may slide past the stem.
    OverflowPlan initOverflow(float sourceArea, float duration) const;

  protected:
    StemmedGeometry(int width, float height, float cupHeight);

    // Sets the capacity, which each shape computes its own way.
    void setAreaTotalMax(float areaTotalMax) { areaTotalMax_ = areaTotalMax; }
    // The bulges and spill for `area` over the capacity, spread over the width argument.
    SpillState spillOver(float area, float time, const OverflowPlan& plan) const;

  private:
    float width_;
    float height_;
    float cupHeight_;
    float halfWidth_;
    float areaTotalMax_ = 0;
};

}  // namespace cups
