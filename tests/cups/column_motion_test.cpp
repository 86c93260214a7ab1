#include "cups/column_motion.h"

#include <gtest/gtest.h>

namespace {

TEST(ColumnMotion, EndDropsTheStreamTo145AboveTheSurfaceOrLeavesItInPlace) {
    struct Case {
        float length;
        float surface;
        float y;
    };
    const Case cases[] = {
        {600, 200, -255},  // 145 - 600 + 200
        {345, 200, 0},     // exactly 145 above already: 145 - 345 + 200 = 0
        {300, 200, 0},     // the surface is too high: stays where it is
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(cups::columnEndY(c.length, c.surface), c.y) << c.length;
    }
    EXPECT_FLOAT_EQ(cups::columnScaleY(360), 0.5f);
}

}  // namespace
