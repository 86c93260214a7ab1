// Finger gestures the ui tests share: a drag in even steps.
#pragma once

#include "tests/support/harness.h"

namespace ui_testing {

// Finger down at `from`, moved to `to` over `moves` frames, lifted there.
inline void drag(testing_support::Harness& harness, engine::Vec2 from, engine::Vec2 to,
                 int moves = 4) {
    harness.touchDown(from);
    harness.step();
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        harness.touchMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        harness.step();
    }
    harness.touchUp(to);
    harness.step();
}

}  // namespace ui_testing
