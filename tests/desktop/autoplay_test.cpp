/*
 * Runs the bot inside the test process through runAutoplay and checks its return code, totals and
 * printed lines. Most tests fill AutoplayOptions and hand them to autoplay(), which adds the
 * resource root, a new data directory and a temporary output file; tests of the JSON output then
 * parse the result with turnsOf(). Game state lives in singletons that outlast a run, so comparing
 * two runs needs a reset of the process state before each of them.
 */
#include "desktop/autoplay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include <set>

#include "content/game_state/game_state.h"
#include "engine/app/process_state.h"
#include "tests/support/temp_dir.h"

namespace desktop {
namespace {

// The rewind is needed because the stream stands at its end after the run has written to it.
// Strings keep their newline, and a line longer than 4095 bytes would come back as several
// entries.
std::vector<std::string> lines(std::FILE* file) {
    std::rewind(file);
    std::vector<std::string> out;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, file)) {
        out.emplace_back(buffer);
    }
    return out;
}

// A run of the bot on a fresh data directory; its printed lines.
struct BotRun {
    int code = -1;
    AutoplayTotals totals;
    std::vector<std::string> printed;
};

// Takes the options by value, so the two paths set here don't reach the caller. Without a stream
// it writes to a temporary file, reads that back into printed and closes it. A stream passed in
// stays open for the caller to close, and printed stays empty.
BotRun autoplay(AutoplayOptions options, std::FILE* out = nullptr) {
    testing_support::TempDir data;
    options.resourceRoot = ZUBREL_RESOURCE_ROOT;
    options.dataDirectory = data.path();
    std::FILE* file = out ? out : std::tmpfile();
    BotRun run;
    run.code = runAutoplay(options, file, &run.totals);
    if (!out) {
        run.printed = lines(file);
        std::fclose(file);
    }
    return run;
}

AutoplayOptions botOptions(int rounds, double skill, zubrel::GameType mode = zubrel::NormalMode) {
    AutoplayOptions options;
    options.rounds = rounds;
    options.skill = skill;
    options.mode = mode;
    return options;
}

// The turn lines of a JSON run, parsed.
std::vector<rapidjson::Document> turnsOf(const BotRun& run) {
    std::vector<rapidjson::Document> turns;
    for (const std::string& line : run.printed) {
        rapidjson::Document json;
        json.Parse(line.c_str());
        EXPECT_FALSE(json.HasParseError()) << line;
        // Lines without a turn member, such as the round summaries, are left out. A line that
        // doesn't parse has already failed the test above and is skipped, because HasMember may
        // only be asked of a valid object.
        if (!json.HasParseError() && json.HasMember("turn")) {
            turns.push_back(std::move(json));
        }
    }
    return turns;
}

TEST(Autoplay, EveryRoundEndsWithinItsTurnCapEvenForAPerfectBot) {
    for (const zubrel::GameType mode : {zubrel::NormalMode, zubrel::PerfectMode}) {
        AutoplayOptions options = botOptions(2, 1, mode);
        // The cap is per round: 2 rounds of 12 turns give the 24 turns expected below.
        options.maxTurns = 12;
        const BotRun run = autoplay(options);
        ASSERT_EQ(run.code, 0) << mode;
        EXPECT_EQ(run.totals.rounds, 2) << mode;
        EXPECT_EQ(run.totals.turns, 24) << "each round lasts its cap, mode " << mode;
    }
}

TEST(Autoplay, ARunCutByItsTurnLimitReportsNoUnfinishedRound) {
    AutoplayOptions options = botOptions(3, 1);
    // runTurns limits the whole run, not one round. Five turns end the run inside the first of
    // three rounds, so the output is five turn lines with no round line.
    options.runTurns = 5;
    const BotRun run = autoplay(options);
    ASSERT_EQ(run.code, 0);
    EXPECT_EQ(run.totals.turns, 5);
    EXPECT_EQ(run.totals.rounds, 0);
    ASSERT_EQ(run.printed.size(), 5U);
    // rfind with position 0 can only match at the start of the string, so this tests for a prefix.
    EXPECT_EQ(run.printed.back().rfind("turn ", 0), 0U) << run.printed.back();
    EXPECT_LT(run.totals.simulatedSeconds, 5 * 8.0) << "no wait for a round that never ends";
}

TEST(Autoplay, JsonTurnsCarryTheGlassTheVerdictsThePayAndTheTime) {
    for (const zubrel::GameType mode : {zubrel::MasterMode, zubrel::PerfectMode}) {
        AutoplayOptions options = botOptions(3, 0.6, mode);
        options.seed = 9;
        options.json = true;
        const BotRun run = autoplay(options);
        ASSERT_EQ(run.code, 0);
        // The clock is compared within one run only; it starts again from zero for the next mode,
        // and must rise strictly from turn to turn.
        double time = 0;
        for (const rapidjson::Document& turn : turnsOf(run)) {
            for (const char* key : {"barrierArea", "drawnHeight", "drawnStem", "pouredVerdict",
                                    "verdict", "coins", "streak", "simulatedSeconds"}) {
                ASSERT_TRUE(turn.HasMember(key)) << key;
            }
            if (mode == zubrel::MasterMode) {
                EXPECT_GT(turn["barrierArea"].GetDouble(), 0) << "every master glass has one";
            }
            const std::string poured = turn["pouredVerdict"].GetString();
            const std::string verdict = turn["verdict"].GetString();
            // The conditional covers the whole second argument: in perfect mode a poured "good"
            // must be reported as "bad", and otherwise the verdict equals the poured one.
            EXPECT_EQ(verdict, mode == zubrel::PerfectMode && poured == "good" ? "bad" : poured);
            // Coins are paid exactly for perfect and great, so this checks both directions: a paid
            // bad turn fails, and so does an unpaid great one.
            EXPECT_EQ(turn["coins"].GetInt() > 0, verdict == "perfect" || verdict == "great");
            EXPECT_GT(turn["simulatedSeconds"].GetDouble(), time);
            time = turn["simulatedSeconds"].GetDouble();
        }
    }
}

TEST(Autoplay, TheSeedChoosesTheFirstGlassOfARunToo) {
    std::set<std::string> firstGlasses;
    for (const long seed : {1, 2, 3, 4}) {
        AutoplayOptions options;
        options.seed = seed;
        options.json = true;
        options.maxTurns = 1;
        const BotRun run = autoplay(options);
        ASSERT_EQ(run.code, 0);
        const std::vector<rapidjson::Document> turns = turnsOf(run);
        ASSERT_FALSE(turns.empty());
        // Width and height joined by an x identify the glass well enough to tell two apart; the
        // set drops repeats.
        firstGlasses.insert(std::to_string(turns.front()["drawnWidth"].GetInt()) + "x" +
                            std::to_string(turns.front()["drawnHeight"].GetInt()));
    }
    // Some of the four seeds may share a first glass, so only two different ones are required.
    EXPECT_GT(firstGlasses.size(), 1U);
}

TEST(Autoplay, LargeStepsOverIdleFramesChangeNoByteOfTheJsonOutput) {
    struct Case {
        zubrel::GameType mode;
        long seed;
        double skill;
    };
    for (const Case& c : {Case{zubrel::NormalMode, 3, 0.7}, Case{zubrel::SkilledMode, 7, 0.9},
                          Case{zubrel::PerfectMode, 11, 0.6}, Case{zubrel::MasterMode, 4, 0.8}}) {
        AutoplayOptions options = botOptions(2, c.skill, c.mode);
        options.seed = c.seed;
        options.json = true;
        // Each run as in a new process: the first one's coins and gifts must not carry over.
        options.largeSteps = false;
        engine::ProcessState::getInstance()->reset();
        const BotRun frameByFrame = autoplay(options);
        // Nothing but largeSteps changes between the two runs, so a difference in the output can
        // only come from the stepping.
        options.largeSteps = true;
        engine::ProcessState::getInstance()->reset();
        const BotRun largeSteps = autoplay(options);
        ASSERT_EQ(frameByFrame.code, 0) << c.mode;
        ASSERT_EQ(largeSteps.code, 0) << c.mode;
        // Two rounds with at least one turn line and one round line each make 4 lines. This keeps
        // two empty outputs from passing as equal.
        EXPECT_GE(frameByFrame.printed.size(), 4U) << c.mode;
        EXPECT_EQ(largeSteps.printed, frameByFrame.printed) << "mode " << c.mode;
    }
}

// Counts the writes that reach the file behind a stream.
ssize_t countWrite(void* cookie, const char* /*data*/, size_t size) {
    ++*static_cast<int*>(cookie);
    // Returning the full size tells stdio that the whole block was accepted; a smaller count would
    // be treated as an incomplete write.
    return static_cast<ssize_t>(size);
}

TEST(Autoplay, EachLineIsWrittenOutAsItIsMade) {
    int writes = 0;
    // The four hooks are read, write, seek and close. Only write is set, and the cookie is the
    // address of the counter.
    std::FILE* out = fopencookie(&writes, "w", {nullptr, countWrite, nullptr, nullptr});
    ASSERT_NE(out, nullptr);
    // A buffer that would hold the whole run: only flushing puts the lines out one by one.
    static char buffer[1 << 16];
    // setvbuf has to come before any other operation on the stream, and the buffer must live as
    // long as the stream uses it.
    std::setvbuf(out, buffer, _IOFBF, sizeof buffer);
    AutoplayOptions options;
    options.rounds = 2;
    options.json = true;
    const BotRun run = autoplay(options, out);
    ASSERT_EQ(run.code, 0);
    // Counted before fclose, which would flush whatever was still buffered and hide a missing
    // flush.
    EXPECT_EQ(writes, run.totals.turns + run.totals.rounds);
    std::fclose(out);
}

TEST(Autoplay, PlaysTheRoundsItIsAskedForAndStoresWhatItPrints) {
    // This test calls runAutoplay itself so that the data directory still exists when the stored
    // best score and coins are read at the end.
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
    // best and coins are overwritten by each round line, so after the loop they hold the values of
    // the last round, which the game state must match.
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
