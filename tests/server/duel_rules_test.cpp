// The rules a duel upload is checked by, and the seeded rounds that must pass them.
#include <gtest/gtest.h>

#include "protocol/cup_data.h"
#include "server/duel_rules.h"
#include "server/duel_seeding.h"

namespace zubrel::server {
namespace {

TEST(DuelRules, UploadedTurnsMustHaveTheStrictFormAndTheDuelClocksBounds) {
    // A row pairs the verdict list with the list of seconds at which the turns ended. The rows fix
    // the limits: verdicts 0 to 3, times that may repeat but not fall, 30 for a turn that is
    // followed by another and 40 for the last.
    const struct {
        const char* heights;
        const char* times;
        bool accepted;
    } cases[] = {
        {"2,0,0", "5,12,20", true},
        {"3", "31", true},               // no turn played
        {"0,1,2,3", "1,1,30,40", true},  // the turn running at time-up ends after 30
        {"0,0", "29,30", true},
        {"0,0,0", "5,31,33", false},  // only the last turn may end after 30
        {"0", "41", false},
        {"4", "3", false},
        {"0,1", "5", false},  // fewer times than verdicts
        {"0", "5,6", false},
        {"0,0", "9,8", false},  // times go back
        {"0,,1", "1,2,3", false},
        {"", "", false},
        {"-1", "3", false},
        {"0", "1.5", false},
        {"0", " 5", false},
        {"000", "5", false},
    };
    for (const auto& c : cases) {
        RecordedTurns turns;
        EXPECT_EQ(parseUploadedTurns(c.heights, c.times, turns), c.accepted)
            << c.heights << " / " << c.times;
    }
    // Builds 40 turns that all end at second 1. Repeated times are allowed, so the 41st turn added
    // below can be refused for nothing but the count.
    std::string heights = "0";
    std::string times = "1";
    for (int i = 1; i < 40; ++i)
        heights += ",0", times += ",1";
    RecordedTurns turns;
    EXPECT_TRUE(parseUploadedTurns(heights, times, turns));
    EXPECT_EQ(turns.heights.size(), 40u);
    EXPECT_FALSE(parseUploadedTurns(heights + ",0", times + ",1", turns)) << "41 turns";
}

TEST(DuelRules, OutcomeMonthAndTopRankTiers) {
    EXPECT_EQ(outcomeStatus(9, 8), "1");
    EXPECT_EQ(outcomeStatus(8, 8), "0");
    EXPECT_EQ(outcomeStatus(0, 8), "-1");
    EXPECT_EQ(outcomePoints("1"), kWinPoints);
    EXPECT_EQ(outcomePoints("0"), kDrawPoints);
    EXPECT_EQ(outcomePoints("-1"), kLossPoints);

    // A month is year times 100 plus month in UTC; one second later the year rolls over as well.
    EXPECT_EQ(monthOf(1798761599), 202612);  // 2026-12-31 23:59:59 UTC
    EXPECT_EQ(monthOf(1798761600), 202701);

    // The tiers end at ranks 10, 50 and 100. Going from 60 to 45 passes 50 and reports the new
    // rank 45; from 45 to 40 passes no limit and reports 0, as does 200 to 150.
    const struct {
        std::int64_t before, after, top;
    } tiers[] = {{11, 10, 10}, {12, 3, 3}, {101, 100, 100}, {60, 45, 45}, {45, 40, 0},
                 {10, 9, 0},   {5, 5, 0},  {200, 150, 0},   {1, 1, 0},    {51, 50, 50}};
    for (const auto& t : tiers)
        EXPECT_EQ(topRankReached(t.before, t.after), t.top) << t.before << " -> " << t.after;
}

TEST(DuelSeeding, SeededRoundsPassTheUploadCheckOnEverySequence) {
    std::vector<std::vector<CupData>> cups(5,
                                           std::vector<CupData>(8, CupData{1, 200, 150, 1, 300}));
    cups[2][3].cupHeight = 0;  // no usable height: the default share
    for (int sequence = 0; sequence < 5; ++sequence) {
        for (std::uint64_t seed = 0; seed < 40; ++seed) {
            // The third argument runs from 0 for seed 0 to 1 for seed 9 and then repeats, so both
            // ends of its range are tried on each sequence.
            const RecordedTurns turns =
                seededTurns(cups, sequence, static_cast<double>(seed % 10) / 9.0, seed);
            RecordedTurns checked;
            // The turns go through the same text form and parser as a player's upload, so a seeded
            // round that breaks the upload rules fails here.
            ASSERT_TRUE(parseUploadedTurns(encodeTurnValues(turns.heights, kNoTurnVerdicts),
                                           encodeTurnValues(turns.times, kNoTurnTimes), checked))
                << "sequence " << sequence << " seed " << seed;
            EXPECT_GE(turns.heights.size(), 5u);
        }
    }
}

}  // namespace
}  // namespace zubrel::server
