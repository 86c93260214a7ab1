#include "desktop/autoplay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/game_state/game_state.h"
#include "tests/support/temp_dir.h"

namespace desktop {
namespace {

std::vector<std::string> lines(std::FILE* file) {
    std::rewind(file);
    std::vector<std::string> out;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, file)) {
        out.emplace_back(buffer);
    }
    return out;
}

TEST(Autoplay, PlaysTheRoundsItIsAskedForAndStoresWhatItPrints) {
    testing_support::TempDir data;
    AutoplayOptions options;
    options.rounds = 3;
    options.seed = 5;
    options.skill = 0.7;
    options.resourceRoot = ZUBREL_RESOURCE_ROOT;
    options.dataDirectory = data.path();
    std::FILE* out = std::tmpfile();
    AutoplayTotals totals;
    ASSERT_EQ(runAutoplay(options, out, &totals), 0);
    const std::vector<std::string> printed = lines(out);
    std::fclose(out);

    int rounds = 0;
    int turns = 0;
    int best = 0;
    int coins = 0;
    for (const std::string& line : printed) {
        if (line.rfind("turn mode=normal shape=", 0) == 0) {
            ++turns;
            EXPECT_NE(line.find(" verdict="), std::string::npos) << line;
            EXPECT_NE(line.find(" points="), std::string::npos) << line;
        } else {
            int score = 0;
            ASSERT_EQ(
                std::sscanf(line.c_str(), "round score=%d best=%d coins=%d", &score, &best, &coins),
                3)
                << line;
            EXPECT_GE(best, score);
            ++rounds;
        }
    }
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(turns, totals.turns);
    EXPECT_GE(turns, 3);
    EXPECT_EQ(zubrel::GameState::getInstance()->getBestScore(), best);
    EXPECT_EQ(zubrel::GameState::getInstance()->getCoin(), coins);
}

}  // namespace
}  // namespace desktop
