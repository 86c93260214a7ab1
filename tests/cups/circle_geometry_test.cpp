#include "cups/circle_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cups/verdict.h"

namespace {

using cups::CircleGeometry;

// Area of a circular segment of height h cut from a circle of radius r.
double segmentArea(double r, double h) {
    return r * r * std::acos((r - h) / r) - (r - h) * std::sqrt(2 * r * h - h * h);
}

TEST(CircleTarget, CapacityIsTheStraightPartPlusTheHalfDisc) {
    const CircleGeometry cup(200, 300, 60);
    EXPECT_FLOAT_EQ(cup.radius(), 100);
    EXPECT_FLOAT_EQ(cup.areaTotalMax(),
                    static_cast<float>(186.0 * 207 + 93.0 * 93 * 3.1415926 / 2));
    EXPECT_FLOAT_EQ(cup.halfDiscArea(), 93.0f * 93.0f * 3.1415926f / 2);
    // An odd width argument rounds the radius down.
    EXPECT_FLOAT_EQ(CircleGeometry(201, 300, 60).radius(), 100);
}

TEST(CircleTarget, LevelInTheRoundBottomIsTheSegmentHeightOneStepDown) {
    const CircleGeometry cup(200, 300, 60);
    const double r = 93;
    // The step search rounds down by at most one step of the segment's height.
    const double heights[] = {5, 20, 46.5, 80, 92};
    for (double h : heights) {
        const auto area = static_cast<float>(segmentArea(r, h));
        const float level = cup.computeResultLevel(area);
        EXPECT_LE(level, h + 1e-3) << h;
        EXPECT_GE(level, h - 0.2) << h;
        EXPECT_FLOAT_EQ(cup.drawnLevel(area), level) << h;
    }
}

TEST(CircleTarget, LevelOnTheStraightSidesAndOverTheRim) {
    const CircleGeometry cup(200, 300, 60);
    const float disc = cup.halfDiscArea();
    EXPECT_FLOAT_EQ(cup.computeResultLevel(disc + 186 * 50), 150);
    EXPECT_FLOAT_EQ(cup.drawnLevel(disc + 186 * 50), 143);
    // Full to the rim: judged (and drawn) 7 over the rim line, Perfect.
    EXPECT_NEAR(cup.computeResultLevel(cup.areaTotalMax()), 307, 1e-3);
    EXPECT_EQ(cups::computeResultByHeight(cup.computeResultLevel(cup.areaTotalMax()), 300, 250),
              SwapResult::Perfect);
    // Over the rim the level rises over the full width argument.
    EXPECT_FLOAT_EQ(cup.computeResultLevel(cup.areaTotalMax() + 2000), 310);
    EXPECT_FLOAT_EQ(cup.drawnLevel(cup.areaTotalMax() + 2000), 300);
}

TEST(CircleTarget, JustBelowTheHalfDiscIsBelowAnyRedLine) {
    const CircleGeometry cup(200, 300, 60);
    const float area = std::nextafter(cup.halfDiscArea(), 0.0f);
    EXPECT_LE(cup.computeResultLevel(area), 93);
    EXPECT_EQ(cups::computeResultByHeight(cup.computeResultLevel(area), 200, 101), SwapResult::Bad);
}

// The first step k in 1 .. last whose segment areas bracket `area` (last + 1 when none does),
// found by trying every step in turn.
int firstBracketingStep(float innerRadius, float area, int last) {
    auto segment = [innerRadius](int k) {
        const float phi = static_cast<float>(k) / 1000 * cups::kBowlPi;
        return innerRadius * innerRadius * (phi - std::sin(phi)) / 2;
    };
    for (int k = 1; k <= last; ++k) {
        if (segment(k) <= area && area <= segment(k + 1)) {
            return k;
        }
    }
    return last + 1;
}

TEST(CircleTarget, TheStepSearchFindsTheStepATryOfEveryStepWouldFind) {
    for (const int width : {60, 101, 157, 200, 278, 333, 400}) {
        const CircleGeometry cup(width, 400, 60);
        const float inner = cup.radius() - 7;
        for (int i = 0; i <= 600; ++i) {
            const float area = cup.halfDiscArea() * static_cast<float>(i) / 600;
            const int verdictStep = firstBracketingStep(inner, area, 999);
            const int drawnStep = firstBracketingStep(inner, area, 1000);
            auto height = [inner](int k) {
                return inner * (1 - std::cos(static_cast<float>(k) / 1000 * cups::kBowlPi / 2));
            };
            if (area < cup.halfDiscArea()) {
                ASSERT_EQ(cup.computeResultLevel(area), height(verdictStep)) << width << " " << i;
                ASSERT_EQ(cup.drawnLevel(area), height(drawnStep)) << width << " " << i;
            }
        }
    }
}

TEST(CircleTarget, AreaBelowTheFirstStepFallsBackToTheLastStep) {
    const CircleGeometry cup(200, 300, 60);
    // No step brackets so small an area: the verdict takes step 1000, the drawing 1001.
    EXPECT_FLOAT_EQ(cup.computeResultLevel(1e-6f), 93 * (1 - std::cos(3.1415926f / 2)));
    EXPECT_FLOAT_EQ(cup.drawnLevel(1e-6f), 93 * (1 - std::cos(1.001f * 3.1415926f / 2)));
}

TEST(CircleTarget, PourFrameSitsOnTheStemAndSpillsPastIt) {
    const CircleGeometry cup(200, 300, 60);
    const float full = cup.areaTotalMax();
    const cups::OverflowPlan plan = cup.initOverflow(full + 4000, 2);
    EXPECT_FLOAT_EQ(plan.overflowDropMax, 370);
    EXPECT_FLOAT_EQ(plan.overflowArea, 2000);

    const cups::FillFrame half = cup.fillBySwap(cup.halfDiscArea() + 186 * 50, 1, plan);
    EXPECT_FLOAT_EQ(half.drinkLayerY, 143 + 60 - 300 + 7);
    EXPECT_EQ(half.spill.bulge, cups::Bulge::None);

    EXPECT_EQ(cup.fillBySwap(full + 2000, 1.9f, plan).spill.bulge, cups::Bulge::Small);
    const cups::FillFrame spilling = cup.fillBySwap(full + 4000, 2, plan);
    EXPECT_EQ(spilling.spill.bulge, cups::Bulge::Big);
    EXPECT_FLOAT_EQ(spilling.spill.spillY, 365 - (2 - plan.overflowStartTime) * 600);
    EXPECT_FLOAT_EQ(spilling.level, 300);
}

}  // namespace
