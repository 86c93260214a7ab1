/*
 * Checks the clock that turns a source cup from its threshold angle to the end angle, first alone
 * and then driving a whole pour. In the full pour each step's angle gives the area that has left
 * the source, that area fills the target, and the last area decides the verdict.
 */
#include "cups/pour_progress.h"

#include <gtest/gtest.h>

#include "cups/rectangle_geometry.h"
#include "cups/trapezoid_geometry.h"
#include "cups/verdict.h"

namespace {

using cups::PourProgress;

// Narrowed to float once, so the end angle can be compared exactly.
const auto kEndAngle = static_cast<float>(cups::kPourEndAngle);

TEST(PourProgress, HalfSecondPourEndsOnTheTickThatReachesItAt95Degrees) {
    PourProgress pour;
    pour.start(0.4f, 0.5f);
    int doneTicks = 0;
    int ticks = 0;
    PourProgress::Step last;
    while (pour.pouring()) {
        // 1/64 has an exact binary form, so 32 ticks add up to 0.5 without rounding and the exact
        // comparisons below hold.
        last = pour.step(1.0f / 64);
        ++ticks;
        doneTicks += last.done ? 1 : 0;
    }
    EXPECT_EQ(ticks, 32);
    EXPECT_EQ(doneTicks, 1);
    EXPECT_EQ(last.angle, kEndAngle);
    EXPECT_EQ(last.elapsed, 0.5f);
    // Further ticks after the end change nothing and report nothing.
    EXPECT_FALSE(pour.step(1.0f / 64).done);
}

TEST(PourProgress, OvershootingTickIsClampedToTheDuration) {
    PourProgress pour;
    pour.start(1.0f, 0.5f);
    PourProgress::Step step;
    int ticks = 0;
    do {
        step = pour.step(0.03f);
        ++ticks;
    } while (!step.done);
    // 16 ticks reach only 0.48 s; the 17th would make 0.51 and is cut back to 0.5.
    EXPECT_EQ(ticks, 17);
    EXPECT_EQ(step.elapsed, 0.5f);
    EXPECT_EQ(step.angle, kEndAngle);
}

TEST(PourProgress, AngleMovesLinearlyFromTheThreshold) {
    PourProgress pour;
    pour.start(0.5f, 2);
    const PourProgress::Step first = pour.step(0.5f);
    // 0.5 s of a 2 s pour is a quarter of the way.
    EXPECT_FLOAT_EQ(first.angle, static_cast<float>(0.5 + 0.25 * (cups::kPourEndAngle - 0.5)));
    EXPECT_FALSE(first.done);
    // A restart begins again from the new threshold.
    pour.start(0.2f, 1);
    EXPECT_FLOAT_EQ(pour.step(0.5f).angle,
                    static_cast<float>(0.2 + 0.5 * (cups::kPourEndAngle - 0.2)));
}

// Pours a 210 x 370 source holding `area` into `target`, ticking every 0.03 s over
// `duration`; returns the verdict against the given lines.
template <class Target>
SwapResult pour(float area, float duration, const Target& target, float rimLine, float redLine) {
    // Holds up to 210 * 370 = 77700, so the areas poured below must not exceed that.
    const cups::RectangleGeometry source(210, 370);
    const cups::OverflowPlan plan = target.initOverflow(area, duration);
    PourProgress progress;
    progress.start(source.computeThresholdAngle(area), duration);
    float lastPoured = 0;
    // The only way out is the step that reports done.
    for (;;) {
        const PourProgress::Step step = progress.step(0.03f);
        const cups::TiltFrame tilt = source.drainBySwap(step.angle, area);
        // Drink never flows back: the poured area may stand still between ticks but not fall.
        EXPECT_GE(tilt.poured, lastPoured);
        lastPoured = tilt.poured;
        target.fillBySwap(tilt.poured, step.elapsed, plan);
        if (step.done) {
            // The end angle is past the vertical, so the source is completely empty and equality
            // can be exact.
            EXPECT_EQ(tilt.poured, area);
            EXPECT_FALSE(tilt.drinkVisible);
            return cups::computeResultByHeight(target.computeResultLevel(tilt.poured), rimLine,
                                               redLine);
        }
    }
}

TEST(Pour, VerdictDependsOnlyOnTheAreaFilled) {
    const cups::RectangleGeometry rectangle(200, 250);
    EXPECT_EQ(pour(50000, 1.7f, rectangle, 250, 200), SwapResult::Perfect);
    // The same area in 0.4 s instead of 1.7 s takes far fewer ticks but must get the same verdict.
    EXPECT_EQ(pour(50000, 0.4f, rectangle, 250, 200), SwapResult::Perfect);
    // The level is area / 200: 48500 gives 242.5 and 42000 gives 210, both under the rim at 250,
    // while 70000 gives 350, far over it.
    EXPECT_EQ(pour(48500, 1.7f, rectangle, 250, 200), SwapResult::Great);
    EXPECT_EQ(pour(42000, 1.7f, rectangle, 250, 200), SwapResult::Good);
    EXPECT_EQ(pour(70000, 2.5f, rectangle, 250, 200), SwapResult::Bad);

    const cups::TrapezoidGeometry trapezoid(100, 200);
    EXPECT_EQ(pour(28520, 1.2f, trapezoid, 200, 150), SwapResult::Perfect);
}

}  // namespace
