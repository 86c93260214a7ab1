#include "cups/touch_fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using cups::TouchFill;
using EndKind = TouchFill::EndKind;

// The wall time `micros` microseconds after a start whose microsecond part is near the top
// of its second, so that second boundaries are crossed.
engine::WallTime at(int64_t micros) {
    const int64_t total = 100 * 1000000 + 999999 + micros;
    return {total / 1000000, total % 1000000};
}

TEST(ElapsedMilliseconds, TruncatesTheMicrosecondDifferenceTowardZero) {
    struct Case {
        engine::WallTime start, now;
        int64_t expected;
    };
    const Case cases[] = {
        {{10, 0}, {10, 200000}, 200},     {{10, 0}, {10, 200999}, 200},
        {{10, 999999}, {11, 100}, 1},  // 0.101 ms apart, yet 1000 + (-999899 / 1000) = 1
        {{10, 500}, {10, 0}, 0},       // -0.5 ms truncates to 0, not -1
        {{10, 999000}, {12, 1000}, 1002},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cups::elapsedMilliseconds(c.start, c.now), c.expected)
            << c.start.seconds << "." << c.start.microseconds << " -> " << c.now.seconds << "."
            << c.now.microseconds;
    }
}

TEST(FillSpeed, TableByCountFillsTheInteriorInItsTime) {
    const float width = 210;
    const float height = 370;
    const float interior = width * height;
    EXPECT_FLOAT_EQ(cups::defaultFillSpeed(width, height), interior / 2300);
    EXPECT_FLOAT_EQ(cups::fillSpeedBySuccessCount(width, height, 0),
                    cups::defaultFillSpeed(width, height));
    struct Case {
        int count;
        float fillMs;
    };
    const Case cases[] = {{1, 2100}, {7, 1000}, {10, 700}, {25, 700}, {-3, 2300}};
    for (const Case& c : cases) {
        EXPECT_NEAR(interior / cups::fillSpeedBySuccessCount(width, height, c.count), c.fillMs,
                    1e-3)
            << "count " << c.count;
    }
}

// A 210 x 370 source cup armed at the default speed, ticking every 30 ms from `at(0)`.
class TouchFillTest : public ::testing::Test {
  protected:
    TouchFillTest() : fill(210 * 370) { fill.arm(cups::defaultFillSpeed(210, 370)); }

    // Runs the ticks at 30, 60, ... ms up to `untilMs`; returns the first tick that ended the
    // touch by itself, if any.
    std::optional<TouchFill::End> tickUntil(int64_t untilMs) {
        const auto tickMs = static_cast<int64_t>(std::lround(cups::kFillTickSeconds * 1000));
        for (int64_t ms = tickMs; ms <= untilMs && fill.holding(); ms += tickMs) {
            const TouchFill::Tick tick = fill.tick(at(ms * 1000));
            fillStartedTicks += tick.fillStarted ? 1 : 0;
            if (tick.end.kind != EndKind::Ignored) {
                return tick.end;
            }
        }
        return std::nullopt;
    }

    TouchFill fill;
    int fillStartedTicks = 0;
};

TEST_F(TouchFillTest, HoldOfExactly200MsIsACancellation) {
    ASSERT_TRUE(fill.touchBegan(at(0)));
    tickUntil(200);
    // A tick measuring exactly 200 ms does not start the fill.
    EXPECT_FALSE(fill.tick(at(200000)).fillStarted);
    const TouchFill::End end = fill.touchEnded(at(200000));
    EXPECT_EQ(end.kind, EndKind::Cancelled);
    EXPECT_EQ(fill.areaTotal(), 0);
    EXPECT_EQ(fillStartedTicks, 0);
}

TEST_F(TouchFillTest, ReleasePast200MsBeforeATickMeasuresItIsStillACancellation) {
    ASSERT_TRUE(fill.touchBegan(at(0)));
    tickUntil(180);
    EXPECT_EQ(fill.touchEnded(at(205000)).kind, EndKind::Cancelled);
    EXPECT_EQ(fill.areaTotal(), 0);
}

TEST_F(TouchFillTest, AreaFollowsTheWallClockNotTheTicks) {
    ASSERT_TRUE(fill.touchBegan(at(0)));
    tickUntil(990);
    EXPECT_EQ(fillStartedTicks, 1);
    const float speed = fill.fillSpeed();
    EXPECT_FLOAT_EQ(fill.areaTotal(), 790 * speed);  // the last tick, at 990 ms

    // Released 1.0017 s in, across a second boundary: 2000 + (-998300 / 1000) = 1002 ms.
    const TouchFill::End end = fill.touchEnded(at(1001700));
    EXPECT_EQ(end.kind, EndKind::Finished);
    EXPECT_FLOAT_EQ(end.area, 802 * speed);
    EXPECT_FLOAT_EQ(end.seconds, 1.002f);
    EXPECT_FLOAT_EQ(fill.areaTotal(), end.area);
    EXPECT_FALSE(fill.holding());
    EXPECT_FALSE(fill.tick(at(1100000)).filling);
}

TEST_F(TouchFillTest, ReachingCapacityEndsOnceWithTheHoldTimeUpToThatTick) {
    ASSERT_TRUE(fill.touchBegan(at(0)));
    // 2.3 s of filling after the 200 ms delay; the first tick past 2500 ms is at 2520 ms.
    const std::optional<TouchFill::End> end = tickUntil(5000);
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->kind, EndKind::Finished);
    EXPECT_EQ(end->area, 210.0f * 370.0f);
    EXPECT_FLOAT_EQ(end->seconds, 2.52f);
    EXPECT_EQ(fill.touchEnded(at(3000000)).kind, EndKind::Ignored);
    EXPECT_EQ(fill.areaTotal(), 210.0f * 370.0f);
}

TEST_F(TouchFillTest, DisabledTouchesAreNotClaimed) {
    fill.setEnabled(false);
    EXPECT_FALSE(fill.touchBegan(at(0)));
    EXPECT_FALSE(fill.holding());
    EXPECT_FALSE(fill.tick(at(500000)).filling);
    EXPECT_EQ(fill.touchEnded(at(600000)).kind, EndKind::Ignored);

    fill.setEnabled(true);
    EXPECT_TRUE(fill.touchBegan(at(700000)));
}

TEST_F(TouchFillTest, ANewTouchWhileArmedRestartsTheHold) {
    ASSERT_TRUE(fill.touchBegan(at(0)));
    tickUntil(300);
    ASSERT_TRUE(fill.fillStarted());
    ASSERT_TRUE(fill.touchBegan(at(400000)));
    EXPECT_FALSE(fill.fillStarted());
    EXPECT_FALSE(fill.tick(at(550000)).filling);  // 150 ms into the new hold
    EXPECT_EQ(fill.touchEnded(at(590000)).kind, EndKind::Cancelled);
}

TEST_F(TouchFillTest, SpeedingUpShortensTheFill) {
    fill.arm(cups::fillSpeedBySuccessCount(210, 370, 25));
    ASSERT_TRUE(fill.touchBegan(at(0)));
    const std::optional<TouchFill::End> end = tickUntil(5000);
    ASSERT_TRUE(end.has_value());
    EXPECT_FLOAT_EQ(end->seconds, 0.93f);  // first tick past 200 + 700 ms
}

}  // namespace
