/*
 * Checks the V-shaped cup both while it fills and once it overflows. Levels below the rim are
 * compared with a polygon measured separately, and the overflow cases follow one plan through
 * rising amounts of drink.
 */
#include "cups/goblet_geometry.h"

#include <gtest/gtest.h>

#include "cups/verdict.h"
#include "polygon_area.h"

namespace {

using cups::GobletGeometry;

TEST(GobletTarget, LevelIsTheHeightOfTheFilledV) {
    const GobletGeometry cup(200, 300, 80);
    EXPECT_FLOAT_EQ(cup.areaTotalMax(), 30000);
    EXPECT_FLOAT_EQ(cup.halfWidth(), 100);
    // Area in a V grows with the square of the level, so half the capacity stands at 300 *
    // sqrt(0.5) = 212.13.
    EXPECT_NEAR(cup.computeResultLevel(15000), 212.13, 0.005);

    const std::vector<cups_test::Point> v = {{0, 300}, {-100, 0}, {-200, 300}};
    const float areas[] = {50, 3000, 15000, 29000};
    for (float area : areas) {
        EXPECT_NEAR(cup.computeResultLevel(area), cups_test::levelForArea(v, area), 1e-3) << area;
    }
}

TEST(GobletTarget, DrawnLevelStopsAtTheRimWhileTheVerdictRises) {
    const GobletGeometry cup(200, 300, 80);
    const cups::OverflowPlan plan = cup.initOverflow(34000, 2);
    EXPECT_FLOAT_EQ(plan.overflowDropMax, 390);

    const cups::FillFrame half = cup.fillBySwap(15000, 1, plan);
    EXPECT_FLOAT_EQ(half.level, cup.computeResultLevel(15000));
    EXPECT_FLOAT_EQ(half.drinkLayerY, half.level + 80 - 300 + 1);

    const cups::FillFrame over = cup.fillBySwap(32000, 1.9f, plan);
    EXPECT_EQ(over.spill.bulge, cups::Bulge::Small);
    EXPECT_FLOAT_EQ(over.level, 300);
    // Above the rim the excess spreads over the full width: 300 + 2000 / 200 = 310.
    EXPECT_FLOAT_EQ(cup.computeResultLevel(32000), 310);
    EXPECT_EQ(cups::computeResultByHeight(cup.computeResultLevel(32000), 300, 250),
              SwapResult::Perfect);
    EXPECT_EQ(cup.fillBySwap(34000, 2, plan).spill.bulge, cups::Bulge::Big);
}

}  // namespace
