// Tells a tap from a drag along one axis, for the widgets that scroll.
#pragma once

#include <optional>

#include "engine/input/touch.h"

namespace engine::ui {

// Follows one touch: it stays a tap until the finger travels past a small slop.
class DragTracker {
  public:
    enum class Axis { Horizontal, Vertical };
    // Finger travel below which a touch is still a tap.
    static constexpr float kSlop = 10;

    explicit DragTracker(Axis axis) : axis_(axis) {}

    // A touch began while the content was scrolled to `scroll`.
    void begin(float scroll);
    // The finger's travel along the axis since the touch began, once it is a drag.
    std::optional<float> travel(const Touch& touch);
    // The touch is over; true when it had become a drag.
    bool end();

    bool isTracking() const { return tracking_; }
    // The scroll position when the touch began.
    float startScroll() const { return startScroll_; }

  private:
    Axis axis_;
    bool tracking_ = false;
    bool dragging_ = false;
    float startScroll_ = 0;
};

}  // namespace engine::ui
