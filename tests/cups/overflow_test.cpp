/*
 * Checks the plan made once for a whole pour, then the spill state worked out from such a plan at
 * given moments. The plan supplies the start time and the drop limit that the spill state reads.
 */
#include "cups/overflow.h"

#include <gtest/gtest.h>

namespace {

TEST(PlanOverflow, SpillPictureGrowsWithTheShareOfTheCapacitySpilled) {
    // Capacity 10 000, meniscus 1 000: spilled = source - 11 000.
    struct Case {
        float source;
        float overflowArea;
        int picture;
    };
    // Both limits belong to the smaller picture: a spill of exactly half the capacity keeps
    // picture 1, and one equal to the capacity keeps picture 2. A source that never gets past the
    // meniscus spills 0, not a negative area.
    const Case cases[] = {
        {9000, 0, 1}, {16000, 5000, 1}, {16001, 5001, 2}, {21000, 10000, 2}, {21004, 10004, 3},
    };
    for (const Case& c : cases) {
        const cups::OverflowPlan plan = cups::planOverflow(c.source, 2, 10000, 1000, 310);
        EXPECT_FLOAT_EQ(plan.overflowArea, c.overflowArea) << c.source;
        EXPECT_EQ(plan.spillPicture, c.picture) << c.source;
        EXPECT_FLOAT_EQ(plan.overflowDropMax, 310);
        // If poured evenly over 2 s the meniscus is passed at 11 000 / source of the way.
        EXPECT_FLOAT_EQ(plan.overflowStartTime, 11000 * 2 / c.source) << c.source;
    }
    EXPECT_STREQ(cups::spillPictureFrame(1), "drink_overflow_1.png");
    EXPECT_STREQ(cups::spillPictureFrame(2), "drink_overflow_2.png");
    EXPECT_STREQ(cups::spillPictureFrame(3), "drink_overflow_3.png");
}

TEST(SpillState, BigBulgeSlidesTheSpillDownAt600PerSecondUpToTheDropMax) {
    cups::OverflowPlan plan;
    plan.overflowStartTime = 1;
    plan.overflowDropMax = 310;
    // At exactly 10 the bulge stays small, although time 3 is well past the planned start.
    EXPECT_EQ(cups::spillState(10, 305, plan, 3).bulge, cups::Bulge::Small);
    struct Case {
        float time;
        float spillY;
    };
    // Before the planned start the picture sits above its resting place.
    const Case cases[] = {{0.5f, 605}, {1, 305}, {1.25f, 155}, {2, -5}, {9, -5}};
    // At 1.25 s the slide is 0.25 * 600 = 150, so 305 becomes 155. At 2 s it would be 600, but the
    // limit of 310 stops it at -5.
    for (const Case& c : cases) {
        const cups::SpillState state = cups::spillState(10.5f, 305, plan, c.time);
        EXPECT_EQ(state.bulge, cups::Bulge::Big) << c.time;
        EXPECT_FLOAT_EQ(state.spillY, c.spillY) << c.time;
    }
}

}  // namespace
