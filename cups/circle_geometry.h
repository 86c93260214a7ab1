// Geometry of the bowl on a stem: straight sides over a half-disc bottom. Levels are measured
// from the top of the stem; the walls are 14 thick, so the interior is 14 narrower than the
// width and its round bottom has radius `radius` - 7.
#pragma once

#include <array>

#include "cups/stemmed_geometry.h"

namespace cups {

// The value of pi the bowl's areas are computed with.
inline constexpr float kBowlPi = 3.1415926f;

// A circle target cup: width argument, height (its rim line) and stem height.
class CircleGeometry : public StemmedGeometry {
  public:
    // Capacity: the straight part (width - 14) x (height - radius + 7) plus the half disc,
    // in double precision.
    CircleGeometry(int width, float height, float cupHeight);

    // The integer half of the width argument.
    float radius() const { return halfWidth(); }
    // Area of the full half disc of the round bottom.
    float halfDiscArea() const { return halfDisc_; }

    // The level the verdict uses: over the rim it rises over the full width; on the straight
    // sides it is `radius` plus the area above the half disc over the interior width; in the
    // round bottom it is the height of the circular segment found among 1000 steps.
    float computeResultLevel(float area) const;
    // The drawn level: on the straight sides the verdict level less 7 (the drink layer adds
    // the 7 back, so the drawn surface and the verdict meet there); in the round bottom the
    // same segment search over one more step; over capacity the rim.
    float drawnLevel(float area) const;
    // The drawn state after `area` has poured in by pour time `time`.
    FillFrame fillBySwap(float area, float time, const OverflowPlan& plan) const;

  private:
    // Steps of the segment search: segments for central angles k / 1000 x pi.
    static constexpr int kSteps = 1000;

    // The first step i in 1 .. last for which area lies between the segments of i and i + 1,
    // or last + 1 when none does.
    int segmentStep(float area, int last) const;
    // The height of the segment of step i.
    float segmentHeight(int step) const;

    float innerRadius_;
    float halfDisc_;
    // Segment areas for steps 0 .. 1001.
    std::array<float, kSteps + 2> segments_;
    // Whether rounding left the areas in order, so the first matching step can be bisected.
    bool ordered_ = false;
};

}  // namespace cups
