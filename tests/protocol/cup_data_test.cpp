/*
 * Checks the loading of glass sequences from JSON and the choice of a glass in a duel.
 * parseCupData fills a list of sequences, adjusting some widths on the way, or fails and leaves
 * the list empty. clampSequence then turns a wished index into a usable one, and pvpCup picks the
 * glass for a number of successes.
 */
#include "protocol/cup_data.h"

#include <gtest/gtest.h>

#include <string>

namespace zubrel {
namespace {

TEST(CupDataFile, ReadsSequencesOfGlasses) {
    const std::string json = R"([
      [ {"type": 1, "width": 180, "height": 300, "redLine": 1, "cupHeight": 0},
        {"type": 2, "width": 150, "height": 260, "redLine": 210, "cupHeight": 0},
        {"type": 3, "width": 200, "height": 300, "redLine": 240, "cupHeight": 60},
        {"type": 4, "width": 220, "height": 280, "redLine": 200.5, "cupHeight": 90} ],
      [ {"type": 2.0, "width": 120.5, "height": 250, "redLine": 200, "cupHeight": 0} ]
    ])";
    std::vector<std::vector<CupData>> list;
    ASSERT_TRUE(parseCupData(json, list));
    ASSERT_EQ(list.size(), 2u);
    ASSERT_EQ(list[0].size(), 4u);
    EXPECT_EQ(list[0][2].type, 3);
    EXPECT_FLOAT_EQ(list[0][2].cupHeight, 60);
    EXPECT_FLOAT_EQ(list[0][3].redLine, 200.5F);
    // Written as 2.0 in the file; a whole number in decimal form is accepted as a type.
    EXPECT_EQ(list[1][0].type, 2);
    EXPECT_FLOAT_EQ(list[1][0].width, 120.5F);
}

TEST(CupDataFile, WidensNarrowRoundCupsOnly) {
    struct Case {
        int type;
        float width;
        float loaded;
    };
    // Types 1, 2 and 3 keep their width. For the others a width below 150 grows by 100 and one
    // from 150 to 199 by 50, so 149 loads as 249 but 150 as 200; from 200 on it stays.
    const Case cases[] = {
        {4, 100, 200}, {4, 149, 249}, {4, 150, 200}, {4, 199, 249}, {4, 200, 200},
        {9, 140, 240}, {0, 180, 230}, {1, 120, 120}, {2, 120, 120}, {3, 160, 160},
    };
    for (const auto& c : cases) {
        const std::string json = "[[{\"type\": " + std::to_string(c.type) +
                                 ", \"width\": " + std::to_string(c.width) +
                                 ", \"height\": 300, \"redLine\": 250, \"cupHeight\": 80}]]";
        std::vector<std::vector<CupData>> list;
        ASSERT_TRUE(parseCupData(json, list)) << json;
        EXPECT_FLOAT_EQ(list[0][0].width, c.loaded) << "type " << c.type << " width " << c.width;
    }
}

TEST(CupDataFile, RefusesWhatIsNotAListOfGlasses) {
    // 1e300 is valid JSON but fits no int. In the last case a good sequence comes before the bad
    // entry, and the whole file is still refused.
    const char* cases[] = {
        "",
        "not json",
        "{}",
        "[1]",
        "[[1]]",
        R"([[{"type": 1, "width": 100, "height": 300, "redLine": 1}]])",
        R"([[{"type": "1", "width": 100, "height": 300, "redLine": 1, "cupHeight": 0}]])",
        R"([[{"type": 1, "width": null, "height": 300, "redLine": 1, "cupHeight": 0}]])",
        R"([[{"type": 1e300, "width": 100, "height": 300, "redLine": 1, "cupHeight": 0}]])",
        R"([[{"type": 1, "width": 100, "height": 300, "redLine": 1, "cupHeight": 0}], 5])",
    };
    for (const char* json : cases) {
        // Starts with one sequence, to show that a failure clears what the list held.
        std::vector<std::vector<CupData>> list(1);
        EXPECT_FALSE(parseCupData(json, list)) << json;
        EXPECT_TRUE(list.empty()) << json;
    }
}

TEST(CupDataFile, DuelGlassesWrapAndMissingSequencesGiveNone) {
    std::vector<std::vector<CupData>> list(2);
    for (int k = 0; k < 3; ++k) {
        list[1].push_back(CupData{1, static_cast<float>(100 + k), 300, 1, 0});
    }
    // With no sequences the index is -1, which pvpCup accepts and answers with null.
    EXPECT_EQ(clampSequence({}, 3), -1);
    EXPECT_EQ(pvpCup({}, clampSequence({}, 3), 0), nullptr);
    EXPECT_EQ(clampSequence(list, -4), 0);
    EXPECT_EQ(clampSequence(list, 9), 1);
    EXPECT_EQ(pvpCup(list, 0, 0), nullptr);  // an empty sequence
    // pvpCup does not clamp by itself: index 2 is past the two sequences.
    EXPECT_EQ(pvpCup(list, 2, 0), nullptr);

    // The glass index is the successes modulo the sequence length: 7 % 3 is 1, the glass of width
    // 101.
    const std::pair<int, float> cases[] = {{0, 100}, {2, 102}, {3, 100}, {7, 101}};
    for (const auto& [successes, width] : cases) {
        const CupData* cup = pvpCup(list, 1, successes);
        ASSERT_NE(cup, nullptr);
        EXPECT_FLOAT_EQ(cup->width, width) << successes << " successes";
    }
}

}  // namespace
}  // namespace zubrel
