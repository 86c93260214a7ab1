#include "cups/rectangle_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "cups/verdict.h"
#include "polygon_area.h"

namespace {

using cups::RectangleGeometry;
using cups_test::areaBelow;
using cups_test::rotatedClockwise;

constexpr float kWidth = 210;
constexpr float kHeight = 370;

// The interior of a width x height rectangle cup, left of its node origin.
std::vector<cups_test::Point> interior(double width, double height) {
    return {{0, 0}, {0, height}, {-width, height}, {-width, 0}};
}

// What the cup turned by theta about its bottom-right corner holds up to its lip.
double tiltedCapacity(double theta) {
    return areaBelow(rotatedClockwise(interior(kWidth, kHeight), theta), kHeight * std::cos(theta));
}

TEST(RectangleSource, HalfFullStartsPouringAtTheDiagonal) {
    const RectangleGeometry cup(kWidth, kHeight);
    EXPECT_FLOAT_EQ(cup.areaTotalMax(), 77700);
    const float angle = cup.computeThresholdAngle(38850);
    EXPECT_FLOAT_EQ(angle, static_cast<float>(std::atan2(136900.0, 77700.0)));
    EXPECT_NEAR(angle, 1.05, 0.005);
    EXPECT_FLOAT_EQ(angle, cup.diagonalAngle());
}

TEST(RectangleSource, ThresholdAngleBringsTheDrinkExactlyToTheLip) {
    const RectangleGeometry cup(kWidth, kHeight);
    const float areas[] = {500, 12000, 38850, 50000, 77000};
    for (float area : areas) {
        const float angle = cup.computeThresholdAngle(area);
        EXPECT_NEAR(tiltedCapacity(angle), area, area * 1e-5) << area;
        EXPECT_NEAR(cup.drainBySwap(angle, area).poured, 0, 0.1) << area;
        EXPECT_GT(cup.drainBySwap(angle + 0.01f, area).poured, 0) << area;
    }
    // A nearly full cup starts at a small angle, a nearly empty one near the vertical.
    EXPECT_LT(cup.computeThresholdAngle(77000), 0.05);
    EXPECT_GT(cup.computeThresholdAngle(500), 1.55);
}

TEST(RectangleSource, TAndPAreTheTiltedCupsCapacity) {
    const RectangleGeometry cup(kWidth, kHeight);
    const float angles[] = {0.05f, 0.5f, 1.0f, 1.0545f, 1.06f, 1.3f, 1.55f};
    for (float theta : angles) {
        const double capacity = tiltedCapacity(theta);
        EXPECT_NEAR(cup.computeTArea(theta) + cup.computePArea(theta), capacity, capacity * 1e-5)
            << theta;
        if (theta > cup.diagonalAngle()) {
            EXPECT_EQ(cup.computePArea(theta), 0) << theta;
        }
    }
}

TEST(RectangleSource, SurfaceHeightEnclosesWhatRemains) {
    const RectangleGeometry cup(kWidth, kHeight);
    struct Case {
        float theta;
        float areaTotal;
    };
    // Below the diagonal with drink above and below the raised corner; past the diagonal.
    const Case cases[] = {{0.3f, 60000}, {0.3f, 70000}, {0.9f, 40000},
                          {0.9f, 4000},  {1.2f, 38850}, {1.5f, 20000}};
    for (const Case& c : cases) {
        const cups::TiltFrame frame = cup.drainBySwap(c.theta, c.areaTotal);
        ASSERT_TRUE(frame.drinkVisible);
        EXPECT_FLOAT_EQ(frame.poured + frame.areaRemain, c.areaTotal);
        const double held =
            areaBelow(rotatedClockwise(interior(kWidth, kHeight), c.theta), frame.surfaceY);
        EXPECT_NEAR(held, frame.areaRemain, frame.areaRemain * 1e-4) << c.theta;
        EXPECT_FLOAT_EQ(frame.drinkLayerY, frame.surfaceY - kHeight);
    }
}

TEST(RectangleSource, TiltTurnsAboutTheLip) {
    const RectangleGeometry cup(kWidth, kHeight);
    const float angles[] = {0.2f, 1.0f, 1.658062789394613f};
    for (float theta : angles) {
        const cups::TiltFrame frame = cup.drainBySwap(theta, 30000);
        EXPECT_FLOAT_EQ(frame.rotation, theta * 180 / std::numbers::pi_v<float>);
        // The lip, turned about the origin, plus the shift stays where it stood upright.
        EXPECT_NEAR(frame.shift.x + kHeight * std::sin(theta), 0, 1e-3) << theta;
        EXPECT_NEAR(frame.shift.y + kHeight * std::cos(theta), kHeight, 1e-3) << theta;
    }
}

TEST(RectangleSource, EverythingIsPouredPastTheVertical) {
    const RectangleGeometry cup(kWidth, kHeight);
    const auto endAngle = static_cast<float>(1.658062789394613);
    const cups::TiltFrame frame = cup.drainBySwap(endAngle, 38850);
    EXPECT_EQ(cup.computeTArea(endAngle), 0);
    EXPECT_EQ(cup.computePArea(endAngle), 0);
    EXPECT_EQ(frame.poured, 38850);
    EXPECT_EQ(frame.areaRemain, 0);
    EXPECT_EQ(frame.surfaceY, 0);
    EXPECT_FALSE(frame.drinkVisible);
}

TEST(RectangleSource, TheVerticalIsComparedInDoublePrecision) {
    const RectangleGeometry cup(kWidth, kHeight);
    // The float nearest pi/2 lies just above it: already past the vertical.
    const auto nearest = static_cast<float>(std::numbers::pi / 2);
    ASSERT_GT(double{nearest}, std::numbers::pi / 2);
    EXPECT_EQ(cup.computeTArea(nearest), 0);
    EXPECT_FALSE(cup.drainBySwap(nearest, 1000).drinkVisible);

    const float below = std::nextafter(nearest, 0.0f);
    EXPECT_GT(cup.computeTArea(below), 0);
    EXPECT_TRUE(cup.drainBySwap(below, 1000).drinkVisible);
}

TEST(RectangleSource, FillByTouchDrawsTheLevelOfTheArea) {
    const RectangleGeometry cup(kWidth, kHeight);
    EXPECT_FLOAT_EQ(cup.drinkLayerYForArea(0), -kHeight);
    EXPECT_FLOAT_EQ(cup.drinkLayerYForArea(21000), 100 - kHeight);
}

TEST(RectangleTarget, LevelRisesLinearlyAndBulgesOverTheRim) {
    const RectangleGeometry cup(200, 250);
    const cups::OverflowPlan plan = cup.initOverflow(60000, 1.5f);
    EXPECT_FLOAT_EQ(plan.overflowDropMax, 260);
    EXPECT_FLOAT_EQ(plan.overflowArea, 60000 - 50000 - 2000);
    EXPECT_FLOAT_EQ(plan.overflowStartTime, 52000 * 1.5f / 60000);

    const cups::FillFrame inside = cup.fillBySwap(30000, 0.5f, plan);
    EXPECT_FLOAT_EQ(inside.level, 150);
    EXPECT_FLOAT_EQ(inside.drinkLayerY, -100);
    EXPECT_EQ(inside.spill.bulge, cups::Bulge::None);

    // Exactly 10 x width over the capacity: small bulge only, judged Perfect.
    const cups::FillFrame full = cup.fillBySwap(52000, 1.3f, plan);
    EXPECT_EQ(full.spill.bulge, cups::Bulge::Small);
    EXPECT_FLOAT_EQ(full.level, 250);
    EXPECT_FLOAT_EQ(cup.computeResultLevel(52000), 260);
    EXPECT_EQ(cups::computeResultByHeight(cup.computeResultLevel(52000), 250, 200),
              SwapResult::Perfect);

    const cups::FillFrame spilling = cup.fillBySwap(52200, 1.4f, plan);
    EXPECT_EQ(spilling.spill.bulge, cups::Bulge::Big);
    EXPECT_FLOAT_EQ(spilling.spill.spillY, 255 - (1.4f - plan.overflowStartTime) * 600);
    EXPECT_FLOAT_EQ(spilling.level, 250);
    EXPECT_EQ(cups::computeResultByHeight(cup.computeResultLevel(52200), 250, 200),
              SwapResult::Bad);
}

TEST(RectangleTarget, DrinkBesideALowBarrierSpreadsOverTheRestOfTheWidth) {
    // A 100-point square barrier in a 210-wide cup whose rim line is 300.
    const cups::Barrier barrier{cups::BarrierKind::Square, 100, 100, 10000, 1.5625f};
    const RectangleGeometry cup(210, 300, barrier);
    EXPECT_FLOAT_EQ(cup.areaTotalMax(), 63000 - 10000);
    const cups::OverflowPlan plan = cup.initOverflow(60000, 1);

    // Under the barrier's top (100 x 110): drawn over the 110 beside it, judged as if the
    // barrier were drink; either way far below any red line.
    EXPECT_FLOAT_EQ(cup.fillBySwap(5500, 0.5f, plan).level, 50);
    EXPECT_FLOAT_EQ(cup.computeResultLevel(5500), 15500 / 210.0f);
    EXPECT_EQ(cups::computeResultByHeight(cup.computeResultLevel(5500), 300, 225), SwapResult::Bad);

    EXPECT_FLOAT_EQ(cup.fillBySwap(20000, 0.5f, plan).level, 30000 / 210.0f);
    EXPECT_FLOAT_EQ(cup.computeResultLevel(20000), 30000 / 210.0f);

    // 10 x width over the capacity: the barrier counts in the bulge too.
    const cups::FillFrame full = cup.fillBySwap(55100, 1, plan);
    EXPECT_EQ(full.spill.bulge, cups::Bulge::Small);
    EXPECT_EQ(cups::computeResultByHeight(cup.computeResultLevel(55100), 300, 225),
              SwapResult::Perfect);
}

}  // namespace
