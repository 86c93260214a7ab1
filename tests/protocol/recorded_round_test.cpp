/*
 * Checks how the turns of a round travel as comma-joined text and how verdicts turn into points.
 * Decoding takes a heights string and a times string and gives two lists of equal length; encoding
 * joins one list, or returns the given default when there are no turns.
 */
#include "protocol/recorded_round.h"

#include <gtest/gtest.h>

#include <vector>

#include "protocol/point_rule.h"

namespace zubrel {
namespace {

TEST(RecordedRound, DecodesEveryHeightAndPairsTimesByIndex) {
    struct Case {
        const char* heights;
        const char* times;
        std::vector<int> wantHeights;
        std::vector<int> wantTimes;
    };
    // The heights set the number of turns: missing times become 0 and surplus ones are dropped. An
    // empty or unreadable item counts as 0, and a fraction is cut off, so 2.75 gives 2.
    const Case cases[] = {
        {"12,30,7", "1.5,2", {12, 30, 7}, {1, 2, 0}},
        {"1,,2", "4,5,6,7", {1, 0, 2}, {4, 5, 6}},
        {"", "", {0}, {0}},
        {"2.75", "x", {2}, {0}},
        {"0,3,", "", {0, 3, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const RecordedTurns turns = decodeRecordedRound(c.heights, c.times);
        EXPECT_EQ(turns.heights, c.wantHeights) << c.heights;
        EXPECT_EQ(turns.times, c.wantTimes) << c.heights << " / " << c.times;
    }
}

TEST(RecordedRound, EncodesJoinedDecimalsOrTheNoTurnDefault) {
    EXPECT_EQ(encodeTurnValues({2, 0, 0}, kNoTurnVerdicts), "2,0,0");
    EXPECT_EQ(encodeTurnValues({}, kNoTurnVerdicts), "3");
    EXPECT_EQ(encodeTurnValues({}, kNoTurnTimes), "31");
    EXPECT_EQ(encodeTurnValues({5, 12, 20}, kNoTurnTimes), "5,12,20");
    EXPECT_EQ(decodeTurnValues(encodeTurnValues({-1, 42}, "")), (std::vector<int>{-1, 42}));
}

TEST(PointRule, StreaksOfPerfectsRaiseThePointsUpToNine) {
    struct Case {
        std::vector<int> verdicts;
        int score;
    };
    // Perfects (0) in a row earn 3, 5, 7 and then 9 each. Verdict 1 earns 2 and verdict 3 earns
    // nothing, and both restart the streak. Unknown values such as 7 and -1 also earn nothing but
    // leave the streak running, hence 3 + 5.
    const Case cases[] = {
        {{}, 0},
        {{2, 0, 0}, 9},
        {{0, 0, 0, 0, 0, 0}, 3 + 5 + 7 + 9 + 9 + 9},
        {{0, 1, 0}, 3 + 2 + 3},
        {{0, 3, 0}, 3 + 0 + 3},
        {{0, 7, -1, 0}, 3 + 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(calculateScore(c.verdicts), c.score) << c.verdicts.size() << " verdicts";
    }
}

}  // namespace
}  // namespace zubrel
