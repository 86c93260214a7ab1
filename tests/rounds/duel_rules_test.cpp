/*
 * Checks the rules of a duel against a recorded opponent, from the replay during play to the
 * rewards afterwards. While a round runs, the elapsed time selects a recorded turn and that turn
 * gives the opponent's visible score. At the end duelResult packs the player's round and the
 * outcome for upload, readDuelRanks takes the ranks from the answer, and seasonalRewardTier turns
 * a number of wins into a reward.
 */
#include "rounds/duel_rules.h"

#include <gtest/gtest.h>

#include "protocol/point_rule.h"

#include <string>

namespace zubrel {
namespace {

// A recorded good, perfect, perfect at 5, 12 and 20 s: each turn shows once a later one ends.
TEST(DuelReplay, TheOpponentsScoreLagsOneTurn) {
    const std::vector<int> verdicts = {2, 0, 0};
    const std::vector<int> times = {5, 12, 20};
    struct Case {
        int elapsed;
        int index;
        int score;
    };
    // The index is that of the last turn whose time has been reached, or -1 before the first. The
    // score counts the verdicts before that index: at 12 s only the 2 counts, for 1 point, and at
    // 20 s the first perfect adds 3 to make 4. The last turn stays out however long the replay
    // runs, so the full 9 has to come from calculateScore.
    const Case cases[] = {{4, -1, 0}, {5, 0, 0},  {11, 0, 0}, {12, 1, 1},
                          {19, 1, 1}, {20, 2, 4}, {30, 2, 4}};
    for (const Case& c : cases) {
        const int index = replayedTurnIndex(times, c.elapsed);
        EXPECT_EQ(index, c.index) << c.elapsed;
        EXPECT_EQ(replayedScore(verdicts, index), c.score) << c.elapsed;
    }
    EXPECT_EQ(calculateScore(verdicts), 9);
    // A time after a larger one is never reached by the scan.
    EXPECT_EQ(replayedTurnIndex({3, 10, 4}, 5), 0);
    // An index past the end counts all the verdicts: 3 + 5 = 8.
    EXPECT_EQ(replayedScore({0, 0}, 7), 8);
}

TEST(DuelReplay, ScoreBarIsThePlayersShare) {
    // With no points on either side the share would be 0 / 0, so the bar stands in the middle.
    EXPECT_FLOAT_EQ(scoreBarShare(0, 0), 0.5F);
    EXPECT_FLOAT_EQ(scoreBarShare(0, 5), 0.0F);
    EXPECT_FLOAT_EQ(scoreBarShare(5, 0), 1.0F);
    EXPECT_FLOAT_EQ(scoreBarShare(3, 1), 0.75F);
}

TEST(DuelResult, UploadCarriesTheRoundAndTheOutcome) {
    Person opponent;
    opponent.uid = "77";
    opponent.cupSeq = "4";
    opponent.rank = "12";
    opponent.heights = {2, 0, 0};  // 9 points
    struct Case {
        std::vector<int> verdicts;
        std::vector<float> times;
        int score;
        const char* ownRank;
        const char* heights;
        const char* seconds;
        const char* status;
        const char* rank1;
    };
    // The status compares the given score with the opponent's 9: 8 is -1, 9 is 0 and 15 is 1.
    // Times lose their fraction, so 4.9 becomes 4, and an empty own rank is sent as 0. A round
    // without turns sends the defaults 3 and 31.
    const Case cases[] = {
        {{0, 0}, {4.9F, 31.2F}, 8, "3", "0,0", "4,31", "-1", "3"},
        {{0, 0, 2}, {3, 9, 15}, 9, "", "0,0,2", "3,9,15", "0", "0"},
        {{0, 0, 0}, {2, 8, 14}, 15, "5", "0,0,0", "2,8,14", "1", "5"},
        {{}, {}, 0, "5", "3", "31", "-1", "5"},
    };
    for (const Case& c : cases) {
        const protocol::ChallengeResult result =
            duelResult("device", c.ownRank, opponent, c.verdicts, c.times, c.score);
        EXPECT_EQ(result.uid, "device");
        EXPECT_EQ(result.uid2, "77");
        EXPECT_EQ(result.cupSequence, "4");
        EXPECT_EQ(result.heightSequence, c.heights);
        EXPECT_EQ(result.timeSequence, c.seconds);
        EXPECT_EQ(result.cupsHeight, std::to_string(c.score));
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.rank1, c.rank1);
        EXPECT_EQ(result.rank2, "12");
    }
}

TEST(DuelResult, RanksAreReadOnlyFromASuccessfulAnswer) {
    const engine::HttpResponse ranked = engine::HttpResponse::answered(
        R"({"error":0,"msg":"","data":{"rank1":"4","rank_add1":"-2","rank2":"9",)"
        R"("rank_add2":"1","top_rank":"10","win_times":"60"}})");
    const DuelRanks ranks = readDuelRanks(ServerAnswer::read(&ranked));
    EXPECT_EQ(ranks.rank1, "4");
    EXPECT_EQ(ranks.rankAdd1, "-2");
    EXPECT_EQ(ranks.rank2, "9");
    EXPECT_EQ(ranks.rankAdd2, "1");
    // The top rank and the wins arrive as text like the other values but are read as numbers.
    EXPECT_EQ(ranks.topRank, 10);
    EXPECT_EQ(ranks.winTimes, 60);

    // A refusal, data that isn't an object, ranks sent as numbers instead of text and a body that
    // isn't JSON all give empty ranks, with the top rank left at 0.
    for (const char* body :
         {R"({"error":1,"msg":"refused","data":{"rank1":"4","win_times":"3"}})",
          R"({"error":0,"msg":"","data":"4"})", R"({"error":0,"msg":"","data":[1]})",
          R"({"error":0,"msg":"","data":{"rank1":4,"win_times":3}})", "<html>"}) {
        const engine::HttpResponse response = engine::HttpResponse::answered(body);
        const DuelRanks none = readDuelRanks(ServerAnswer::read(&response));
        EXPECT_FALSE(none.rank1) << body;
        EXPECT_FALSE(none.rankAdd1) << body;
        EXPECT_EQ(none.topRank, 0) << body;
        EXPECT_FALSE(none.winTimes) << body;
    }
    EXPECT_FALSE(readDuelRanks(ServerAnswer::read(nullptr)).rank1);
}

TEST(DuelResult, SeasonalRewardsGiveTheFirstTierNotOwned) {
    struct Case {
        int wins;
        OwnedSeasonalDrinks owned;
        int tier;
    };
    // 10 wins reach tier 1, 60 reach tier 2 and 100 reach tier 3, and the search goes from the
    // highest tier reached downwards. The owned flags also start with the highest tier: {false,
    // true, false} means tier 2 is owned, so 60 wins give tier 1, and {true, false, false} means
    // tier 3 is owned, so 100 wins give tier 2. 0 means there is nothing to give.
    const Case cases[] = {
        {9, {}, 0},
        {10, {}, 1},
        {60, {}, 2},
        {60, {false, true, false}, 1},
        {60, {false, true, true}, 0},
        {100, {}, 3},
        {100, {true, false, false}, 2},
        {150, {true, true, true}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(seasonalRewardTier(c.wins, c.owned), c.tier) << c.wins;
    }
}

}  // namespace
}  // namespace zubrel
