/*
 * Measures a touch from its start point along one axis and withholds the distance until it reaches
 * the slop; the calls run begin, travel for each move, then end.
 */
#include "engine/ui/drag_tracker.h"

#include <cmath>

namespace engine::ui {

void DragTracker::begin(float scroll) {
    tracking_ = true;
    dragging_ = false;
    startScroll_ = scroll;
}

std::optional<float> DragTracker::travel(const Touch& touch) {
    if (!tracking_) {
        return std::nullopt;
    }
    const Vec2 now = touch.getLocation();
    const Vec2 start = touch.getStartLocation();
    const float distance = axis_ == Axis::Horizontal ? now.x - start.x : now.y - start.y;
    if (!dragging_ && std::fabs(distance) < kSlop) {
        return std::nullopt;
    }
    // This holds until the touch ends: after a move of 12, coming back to 4 returns 4 and is still
    // a drag.
    dragging_ = true;
    return distance;
}

bool DragTracker::end() {
    const bool dragged = tracking_ && dragging_;
    tracking_ = false;
    dragging_ = false;
    return dragged;
}

}  // namespace engine::ui
