// Geometry of the glass whose walls lean outward by 0.213 points per point of height: its
// capacity and the level of an area. At height y the interior spans
// x in [-width - 0.213 y, 0.213 y] of the cup's node.
#pragma once

#include <optional>

#include "cups/barrier.h"
#include "cups/overflow.h"

namespace cups {

// How far each wall leans out per point of height.
inline constexpr double kTrapezoidLean = 0.213;

// A trapezoid target cup with bottom width `width` and the given height (its rim line).
class TrapezoidGeometry {
  public:
    TrapezoidGeometry(float width, float height, std::optional<Barrier> barrier = std::nullopt);

    // Width of the bottom.
    float width() const { return width_; }
    // Interior height.
    float height() const { return height_; }
    // How far each wall leans out at the rim: height x 0.213.
    float topExtra() const { return topExtra_; }
    // The barrier on the bottom, if any.
    const std::optional<Barrier>& barrier() const { return barrier_; }
    // Capacity up to the rim, (width + topExtra) x height; a barrier is not subtracted here
    // but added to the drink instead.
    float areaTotalMax() const { return areaTotalMax_; }

    // The level of `area` poured in (plus the barrier's area): the root of
    // 0.213 level^2 + width level = area up to the rim, then rising over the rim's width.
    float computeResultLevel(float area) const;
    // The drawn state after `area` has poured in by pour time `time`; over capacity the
    // level stays at the rim and the bulges and spill show.
    FillFrame fillBySwap(float area, float time, const OverflowPlan& plan) const;
    // The spill plan; the meniscus is 10 x the top width.
    OverflowPlan initOverflow(float sourceArea, float duration) const;

  private:
    // Area plus the barrier's area.
    float withBarrier(float area) const { return barrier_ ? area + barrier_->area : area; }
    // Interior width at the rim.
    float topWidth() const { return width_ + 2 * topExtra_; }

    float width_;
    float height_;
    std::optional<Barrier> barrier_;
    float topExtra_;
    float areaTotalMax_;
};

}  // namespace cups
