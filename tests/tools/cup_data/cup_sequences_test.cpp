/*
 * Compares the cup file in the resource tree with what the generator makes from its default
 * settings, reading the file through the game's own parser. The other tests run the generator and
 * the rule check without the file: the same seed must repeat its output, all four shapes must turn
 * up, and broken cups must be reported by place and rule.
 */
#include "tools/cup_data/cup_sequences.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "rounds/cup_data.h"

namespace tools {
namespace {

std::string builtFile() {
    std::ifstream in(std::string(ZUBREL_RESOURCE_ROOT) + "/texture/sorvela2.json",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CupDataFile, TheBuiltFileIsTheGeneratorsAndKeepsEveryRule) {
    // The built file must match the default settings, so a change to the generator's output fails
    // here until the file is built anew.
    const CupSequences generated = generateSequences(GeneratorSettings{});
    EXPECT_TRUE(checkSequences(generated).empty());

    std::vector<std::vector<zubrel::CupData>> loaded;
    ASSERT_TRUE(zubrel::parseCupData(builtFile(), loaded));
    ASSERT_EQ(loaded.size(), generated.size());
    EXPECT_GE(loaded.size(), 10u);
    for (std::size_t s = 0; s < loaded.size(); ++s) {
        ASSERT_EQ(loaded[s].size(), generated[s].size());
        EXPECT_GE(loaded[s].size(), 60u);
        for (std::size_t k = 0; k < loaded[s].size(); ++k) {
            const CupEntry& cup = generated[s][k];
            const zubrel::CupData& game = loaded[s][k];
            EXPECT_EQ(game.type, cup.type);
            // The game's values are compared as floats, so the generated one is narrowed first.
            EXPECT_FLOAT_EQ(game.width, static_cast<float>(cup.width)) << "no glass is widened";
            EXPECT_FLOAT_EQ(game.height, static_cast<float>(cup.height));
            EXPECT_FLOAT_EQ(game.redLine, static_cast<float>(cup.redLine));
            EXPECT_FLOAT_EQ(game.cupHeight, static_cast<float>(cup.cupHeight));
        }
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(loaded[s][k].type, 1) << "sequence " << s << " opens with rectangles";
        }
    }
}

TEST(CupDataFile, SameSeedSameGlassesOtherSeedOthers) {
    const GeneratorSettings settings;
    EXPECT_EQ(sequencesJson(generateSequences(settings)),
              sequencesJson(generateSequences(settings)));
    GeneratorSettings other;
    other.seed = settings.seed + 1;
    EXPECT_NE(sequencesJson(generateSequences(settings)), sequencesJson(generateSequences(other)));
}

TEST(CupDataFile, EveryShapeAppears) {
    // Types 1 to 4 index the array directly, so slot 0 stays unused.
    int counts[5] = {};
    for (const auto& sequence : generateSequences(GeneratorSettings{})) {
        for (const CupEntry& cup : sequence) {
            ++counts[cup.type];
        }
    }
    for (int type = 1; type <= 4; ++type) {
        EXPECT_GT(counts[type], 50) << "type " << type;
    }
}

TEST(CupDataFile, TheCheckNamesEachBrokenRule) {
    struct Case {
        CupEntry cup;
        const char* problem;
    };
    // The cups are chosen to break one rule at a time. For type 2, 260 - 250 = 10 and 260 - 150 =
    // 110 miss the 20 to 75 range, while 260 - 210.5 = 49.5 lies inside it and fails only for not
    // being whole.
    const Case cases[] = {
        {{1, 150, 300, 0, 0}, "without lines"},    {{1, 90, 300, 1, 0}, "rectangle size"},
        {{2, 150, 260, 250, 0}, "20 to 75 below"}, {{2, 150, 260, 150, 0}, "20 to 75 below"},
        {{2, 150, 260, 210.5, 0}, "not whole"},    {{3, 200, 300, 240, 20}, "goblet size"},
        {{4, 260, 200, 128, 90}, "bowl's centre"}, {{4, 290, 300, 250, 90}, "round cup size"},
        {{5, 200, 300, 250, 90}, "unknown type"},
    };
    const CupEntry good{1, 150, 300, 1, 0};
    for (const auto& c : cases) {
        CupSequences sequences(10, std::vector<CupEntry>(60, good));
        sequences[4][17] = c.cup;
        const auto problems = checkSequences(sequences);
        ASSERT_EQ(problems.size(), 1u) << c.problem;
        EXPECT_NE(problems[0].find("sequence 4, cup 17: "), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
    // Ten sequences of 60 cups are the least that passes. Nine sequences give one problem for the
    // whole set; 59 cups in all ten give one problem per sequence.
    EXPECT_EQ(checkSequences(CupSequences(9, std::vector<CupEntry>(60, good))).size(), 1u);
    EXPECT_EQ(checkSequences(CupSequences(10, std::vector<CupEntry>(59, good))).size(), 10u);
}

}  // namespace
}  // namespace tools
