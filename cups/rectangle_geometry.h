// Geometry of the straight-walled glass: its capacity, the level of an area, and the tilt
// that pours it out. The interior is x in [-width, 0], y in [0, height] of the cup's node.
#pragma once

#include <optional>

#include "cups/barrier.h"
#include "cups/overflow.h"
#include "engine/base/geometry.h"

namespace cups {

// One pour tick of the tilted source cup.
struct TiltFrame {
    float poured = 0;          // total area that has left the cup so far
    float areaRemain = 0;      // area still inside
    float surfaceY = 0;        // the drink surface, in the unrotated frame, above the low corner
    bool drinkVisible = true;  // false once tilted past the vertical: the drink clip is hidden
    float rotation = 0;        // clockwise degrees of the container and the drink stencil
    float drinkLayerY = 0;     // the drink layer's y, which draws that surface
    engine::Vec2 shift;        // cup position relative to initPosition + swapPosShift, which
                               // keeps the lip fixed while the cup turns about it
};

// A rectangle cup of the given interior size, with an optional barrier on its bottom.
class RectangleGeometry {
  public:
    RectangleGeometry(float width, float height, std::optional<Barrier> barrier = std::nullopt);

    // Interior width.
    float width() const { return width_; }
    // Interior height (the rim line, once a target's lines are drawn).
    float height() const { return height_; }
    // The barrier on the bottom, if any.
    const std::optional<Barrier>& barrier() const { return barrier_; }
    // Area the barrier displaces, 0 without one.
    float barrierArea() const { return barrier_ ? barrier_->area : 0; }
    // Capacity up to the rim: width x height less the barrier.
    float areaTotalMax() const { return areaTotalMax_; }
    // atan2(height, width): the tilt at which the bottom-left corner rises to the lip's level.
    float diagonalAngle() const { return diagonalAngle_; }

    // The tilt, in radians, at which a cup holding `areaTotal` first brings the drink to the
    // lip: atan2(height^2, 2 area) up to half full, else atan2(2 (capacity - area), width^2).
    float computeThresholdAngle(float areaTotal) const;
    // The triangle of drink the cup tilted by theta holds below its lower corner's level:
    // up to the diagonal the wedge on the bottom, then the wedge against the right wall,
    // none past the vertical (compared in double precision).
    float computeTArea(float theta) const;
    // The band between the raised corner's level and the lip's level, up to the diagonal.
    float computePArea(float theta) const;
    // The cup holding `areaTotal` tilted by theta: what has left it, what remains, and how
    // that is drawn. T + P is the most the tilted cup can hold.
    TiltFrame drainBySwap(float theta, float areaTotal) const;
    // The drink layer's y for a cup filled upright to `areaTotal` (the fill by touch).
    float drinkLayerYForArea(float areaTotal) const { return areaTotal / width_ - height_; }

    // The level the verdict uses for `area` poured in: (area + barrier area) / width, which
    // keeps rising linearly above the rim.
    float computeResultLevel(float area) const;
    // The drawn state after `area` has poured in by pour time `time`: over capacity the level
    // stays at the rim and the bulges and spill show; with a barrier, an area that does not
    // reach the barrier's top spreads over the width beside it.
    FillFrame fillBySwap(float area, float time, const OverflowPlan& plan) const;
    // The spill plan for a pour of `sourceArea` over `duration`; the meniscus is 10 x width.
    OverflowPlan initOverflow(float sourceArea, float duration) const;

  private:
    float width_;
    float height_;
    std::optional<Barrier> barrier_;
    float areaTotalMax_;
    float diagonalAngle_;
};

}  // namespace cups
