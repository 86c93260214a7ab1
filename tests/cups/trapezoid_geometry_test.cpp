/*
 * Checks a target cup whose walls lean outwards, from nearly empty to overflowing and with a
 * barrier inside. Levels within the cup are compared with a separately measured polygon of the
 * same shape. Above the rim, the level used for the verdict keeps rising while the drawn one stays
 * at the rim.
 */
#include "cups/trapezoid_geometry.h"

#include <gtest/gtest.h>

#include "cups/verdict.h"
#include "polygon_area.h"

namespace {

using cups::TrapezoidGeometry;

// The interior of a trapezoid cup: bottom `width` wide, walls leaning out 0.213 per point.
std::vector<cups_test::Point> interior(double width, double height) {
    const double lean = 0.213 * height;
    return {{0, 0}, {lean, height}, {-width - lean, height}, {-width, 0}};
}

TEST(TrapezoidTarget, HoldsItsTrapezoidAndFillsItToTheRim) {
    const TrapezoidGeometry cup(100, 200);
    EXPECT_FLOAT_EQ(cup.topExtra(), 42.6f);
    // The top is 100 + 2 * 42.6 = 185.2 wide, so the area is (100 + 185.2) / 2 * 200 = 28520.
    EXPECT_FLOAT_EQ(cup.areaTotalMax(), 28520);
    EXPECT_NEAR(cup.computeResultLevel(28520), 200, 1e-4);
    EXPECT_EQ(cups::computeResultByHeight(cup.computeResultLevel(28520), 200, 150),
              SwapResult::Perfect);
}

TEST(TrapezoidTarget, LevelMatchesTheAreaUnderTheLeaningWalls) {
    const TrapezoidGeometry cup(120, 300);
    const auto shape = interior(120, 300);
    // Runs from almost empty to exactly full, the highest area for which the drawn and judged
    // levels still agree.
    const float areas[] = {10, 2500, 17000, 40000, cup.areaTotalMax()};
    for (float area : areas) {
        EXPECT_NEAR(cup.computeResultLevel(area), cups_test::levelForArea(shape, area), 1e-3)
            << area;
        const cups::FillFrame frame = cup.fillBySwap(area, 0, cup.initOverflow(area, 1));
        EXPECT_FLOAT_EQ(frame.level, cup.computeResultLevel(area)) << area;
        // The layer's offset is measured from the rim: 0 when full, negative below.
        EXPECT_FLOAT_EQ(frame.drinkLayerY, frame.level - 300) << area;
    }
}

TEST(TrapezoidTarget, TenTopWidthsOverTheCapacityIsPerfectWithTheSmallBulge) {
    const TrapezoidGeometry cup(100, 200);
    // The excess of 1852 spreads over the top width of 185.2, which puts the judged level 10 above
    // the rim, at 210.
    const float area = 28520 + 10 * 185.2f;
    const cups::OverflowPlan plan = cup.initOverflow(area, 1);
    // This amount just uses up the meniscus, so nothing counts as spilled yet.
    EXPECT_FLOAT_EQ(plan.overflowArea, 0);
    EXPECT_NEAR(cup.computeResultLevel(area), 210, 1e-4);
    EXPECT_EQ(cups::computeResultByHeight(cup.computeResultLevel(area), 200, 150),
              SwapResult::Perfect);
    const cups::FillFrame frame = cup.fillBySwap(area, 1, plan);
    EXPECT_EQ(frame.spill.bulge, cups::Bulge::Small);
    EXPECT_FLOAT_EQ(frame.level, 200);
    EXPECT_FLOAT_EQ(frame.drinkLayerY, 0);

    // Another 200 raises the judged level by about 1.08, enough to turn the small bulge into the
    // big one.
    EXPECT_EQ(cup.fillBySwap(area + 200, 1, plan).spill.bulge, cups::Bulge::Big);
}

TEST(TrapezoidTarget, BarrierIsAddedToTheDrinkNotTakenFromTheCapacity) {
    const cups::Barrier barrier{cups::BarrierKind::Disc, 60, 60, 2826, 0.9375f};
    const TrapezoidGeometry plain(100, 200);
    const TrapezoidGeometry blocked(100, 200, barrier);
    // The rectangle cup differs here: its capacity shrinks by the barrier's area.
    EXPECT_FLOAT_EQ(blocked.areaTotalMax(), plain.areaTotalMax());
    // 10000 of drink plus the barrier's 2826 stands as high as 12826 in a plain cup.
    EXPECT_FLOAT_EQ(blocked.computeResultLevel(10000), plain.computeResultLevel(12826));
    EXPECT_FLOAT_EQ(blocked.fillBySwap(10000, 0, blocked.initOverflow(10000, 1)).level,
                    plain.computeResultLevel(12826));
    // Over the rim the barrier still counts: 25 700 + 2 826 is past 28 520.
    EXPECT_EQ(blocked.fillBySwap(25700, 1, blocked.initOverflow(25700, 1)).spill.bulge,
              cups::Bulge::Small);
}

}  // namespace
