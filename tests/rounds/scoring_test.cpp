/*
 * Checks the arithmetic behind a round: points for a chain of verdicts, coins per turn and per
 * round, and the rhythm of the ads. applyVerdict changes the counters it is given, so its tests
 * feed verdicts in order into one RoundCounters, while calculateScore takes a whole list of
 * numbers. The coin and ad functions return new values that the caller has to carry on.
 */
#include "rounds/scoring.h"

#include <gtest/gtest.h>

#include <vector>

namespace zubrel {
namespace {

constexpr SwapResult P = SwapResult::Perfect;
constexpr SwapResult G = SwapResult::Great;
constexpr SwapResult O = SwapResult::Good;
constexpr SwapResult B = SwapResult::Bad;

struct ChainCase {
    std::vector<SwapResult> verdicts;
    int score;
    int streak;
    int successes;
    int failures;
};

TEST(PointRule, ChainsOfVerdicts) {
    // Perfects in a row pay 3, 5, 7, 9 and then 9 each, as the streak stops at 4: five of them
    // make 33, seven make 51. Any other verdict resets the streak, so P, P, O, P gives 3 + 5 + 1 +
    // 3 = 12.
    const ChainCase cases[] = {
        {{P, P, P, P, P}, 33, 4, 5, 0}, {{P, G, P}, 8, 1, 3, 0},
        {{P, P, O, P}, 12, 1, 4, 0},    {{P, P, B, P}, 11, 1, 3, 1},
        {{G, O, B, B}, 3, 0, 2, 2},     {{P, P, P, P, P, P, P}, 51, 4, 7, 0},
    };
    for (const auto& c : cases) {
        RoundCounters counters;
        for (const SwapResult verdict : c.verdicts) {
            applyVerdict(counters, verdict);
        }
        EXPECT_EQ(counters.score, c.score) << c.verdicts.size() << " verdicts";
        EXPECT_EQ(counters.perfectStreak, c.streak);
        EXPECT_EQ(counters.successCount, c.successes);
        EXPECT_EQ(counters.failureCount, c.failures);
    }
}

TEST(PointRule, ReturnsThePointsOfTheTurn) {
    RoundCounters counters;
    EXPECT_EQ(applyVerdict(counters, P), 3);
    EXPECT_EQ(applyVerdict(counters, P), 5);
    EXPECT_EQ(applyVerdict(counters, G), 2);
    EXPECT_EQ(applyVerdict(counters, B), 0);
    EXPECT_EQ(applyVerdict(counters, O), 1);
}

TEST(PointRule, OpponentVerdictLists) {
    // The numbers 0 to 3 stand for Perfect, Great, Good and Bad. Two lists reach 8 in different
    // ways: 0, 1, 0 is 3 + 2 + 3, while 0, 7, 0 is 3 + 0 + 5.
    const std::pair<std::vector<int>, int> cases[] = {
        {{}, 0},
        {{0, 0, 0, 0, 0}, 33},
        {{0, 1, 0}, 8},
        {{0, 7, 0}, 8},  // unknown values keep the streak
        {{0, -1, 0, 3, 0}, 11},
        {{2, 2, 3, 1}, 4},
    };
    for (const auto& [verdicts, score] : cases) {
        EXPECT_EQ(calculateScore(verdicts), score) << verdicts.size() << " verdicts";
    }
}

TEST(Coins, PaidPerTurnUpTo999) {
    EXPECT_TRUE(verdictPaysCoin(P, NormalMode));
    EXPECT_TRUE(verdictPaysCoin(G, MasterMode));
    EXPECT_FALSE(verdictPaysCoin(O, NormalMode));
    EXPECT_FALSE(verdictPaysCoin(B, SkilledMode));
    EXPECT_FALSE(verdictPaysCoin(P, PvpMode));

    // A balance already above the limit is left alone and not pulled down to 999.
    const std::pair<int, int> cases[] = {{0, 1}, {997, 998}, {998, 999}, {999, 999}, {1500, 1500}};
    for (const auto& [before, after] : cases) {
        EXPECT_EQ(coinsAfterTurn(before), after) << before;
    }
}

TEST(Coins, PaidPerRoundBelow1000) {
    struct Case {
        int coins;
        int score;
        int earned;
        int after;
    };
    // One coin is earned per five full points, so 24 points give 4. The payment is all or nothing:
    // 995 + 4 is accepted, but 996 + 4 would reach 1000 and leaves the balance at 996.
    const Case cases[] = {
        {0, 14, 2, 2},     {0, 4, 0, 0},      {996, 20, 4, 996}, {996, 24, 4, 996},
        {995, 20, 4, 999}, {995, 24, 4, 999}, {999, 5, 1, 999},  {10, 33, 6, 16},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundCoinsEarned(c.score), c.earned) << c.score;
        EXPECT_EQ(coinsAfterRound(c.coins, roundCoinsEarned(c.score)), c.after)
            << c.coins << " coins, score " << c.score;
    }
}

TEST(AdRhythm, EveryFourthResultScreenFindsTheFlagSet) {
    int finished = 0;
    bool flag = false;
    std::vector<int> pausedRounds;
    std::vector<int> counts;
    for (int round = 1; round <= 12; ++round) {
        ++finished;
        if (flag) {  // the result screen reads the value written by the round before
            pausedRounds.push_back(round);
        }
        // The third finished round sets the flag, which the fourth one reads above. The call for
        // the fourth round then clears the flag and returns the count to 0.
        const AdRhythm rhythm = adRhythm(finished);
        flag = rhythm.isAdTime;
        finished = rhythm.finishedRounds;
        counts.push_back(finished);
    }
    EXPECT_EQ(pausedRounds, (std::vector<int>{4, 8, 12}));
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0}));
}

}  // namespace
}  // namespace zubrel
