/*
 * Pins the boundaries of cups::computeResultByHeight, which judges a fill level against a rim
 * height and a red line. One test walks a table of levels with the red line far below the rim; the
 * other puts the red line inside the band of 10 under the rim.
 */
#include "cups/verdict.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct VerdictCase {
    const char* what;
    float level;
    SwapResult expected;
};

// Rim line 200, red line 150.
TEST(ComputeResultByHeight, BoundariesLandOnTheDocumentedSide) {
    // std::nextafter gives the closest float beyond a limit, so neighbouring rows show that the
    // limit itself is inclusive: 210 is Perfect, the next float up is Bad.
    const VerdictCase cases[] = {
        {"on the rim", 200, SwapResult::Perfect},
        {"10 over the rim", 210, SwapResult::Perfect},
        {"just over 10 over the rim", std::nextafter(210.0f, 300.0f), SwapResult::Bad},
        {"just under the rim", std::nextafter(200.0f, 0.0f), SwapResult::Great},
        {"10 under the rim", 190, SwapResult::Great},
        {"just past 10 under the rim", std::nextafter(190.0f, 0.0f), SwapResult::Good},
        {"on the red line", 150, SwapResult::Good},
        {"just under the red line", std::nextafter(150.0f, 0.0f), SwapResult::Bad},
        {"empty", 0, SwapResult::Bad},
    };
    for (const VerdictCase& c : cases) {
        EXPECT_EQ(cups::computeResultByHeight(c.level, 200, 150), c.expected) << c.what;
    }
}

TEST(ComputeResultByHeight, RedLineWithin10OfTheRimNeverYieldsGood) {
    // The rim band wins over the red line: a level above a high red line is Great, not Good.
    EXPECT_EQ(cups::computeResultByHeight(195, 200, 195), SwapResult::Great);
    // 189 is 11 under the rim, so it misses the Great band, and it is also under the red line at
    // 195.
    EXPECT_EQ(cups::computeResultByHeight(189, 200, 195), SwapResult::Bad);
}

}  // namespace
