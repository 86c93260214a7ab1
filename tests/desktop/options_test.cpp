/*
 * Checks desktop::parseOptions, which turns an argument list into an Options value, or returns
 * false and gives a reason in a string. Accepted lines are checked field by field, including the
 * nested bot options and the defaults of flags left out. Refused lines cover unknown flags,
 * missing or wrong values, and flags that don't go together.
 */
#include "desktop/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using desktop::Options;

TEST(DesktopOptions, GoodCommandLinesAreRead) {
    Options options;
    std::string error;
    ASSERT_TRUE(desktop::parseOptions(
        {"--headless", "--writable-dir", "/tmp/w", "--resources", "/r", "--language", "zh-Hant",
         "--country", "TW", "--seconds", "2.5", "--server", "http://127.0.0.1:8080"},
        options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.writableDirectory, "/tmp/w");
    EXPECT_EQ(options.resourceDirectory, "/r");
    EXPECT_EQ(options.language, "zh-Hant");
    EXPECT_EQ(options.country, "TW");
    EXPECT_DOUBLE_EQ(options.seconds, 2.5);
    EXPECT_EQ(options.serverUrl, "http://127.0.0.1:8080");

    // A new Options for each command line keeps values of an earlier parse from passing as
    // defaults.
    Options bot;
    ASSERT_TRUE(desktop::parseOptions({"--headless", "--autoplay", "3", "--seed", "7", "--mode",
                                       "perfect", "--skill", "0.5", "--json"},
                                      bot, error));
    EXPECT_EQ(bot.bot.rounds, 3);
    EXPECT_EQ(bot.bot.seed, 7);
    EXPECT_EQ(bot.bot.mode, zubrel::PerfectMode);
    EXPECT_TRUE(bot.bot.json);
    EXPECT_EQ(bot.bot.maxTurns, 300) << "a round of the bot ends by default";

    Options duels;
    ASSERT_TRUE(desktop::parseOptions(
        {"--headless", "--autoplay", "20", "--mode", "pvp", "--server", "http://127.0.0.1:9000"},
        duels, error));
    EXPECT_EQ(duels.bot.mode, zubrel::PvpMode);
    EXPECT_EQ(duels.bot.rounds, 20);
    EXPECT_FALSE(duels.bot.hitBack);
    Options hitBack;
    // The hit-back flag is accepted together with pvp mode; the list of bad lines has it without
    // that mode, where it is refused.
    ASSERT_TRUE(desktop::parseOptions(
        {"--headless", "--autoplay", "1", "--mode", "pvp", "--hit-back"}, hitBack, error));
    EXPECT_TRUE(hitBack.bot.hitBack);

    Options defaults;
    ASSERT_TRUE(desktop::parseOptions({"--headless", "--autoplay", "1", "--max-turns", "40"},
                                      defaults, error));
    EXPECT_EQ(defaults.bot.maxTurns, 40);
    EXPECT_DOUBLE_EQ(defaults.bot.skill, 0.8) << "a bot that misses now and then";
    // The help text has to name the same default skill that the parser has just produced.
    const std::string help = desktop::usageText();
    EXPECT_NE(help.find("--max-turns N"), std::string::npos);
    EXPECT_NE(help.find("default 0.8"), std::string::npos);
}

TEST(DesktopOptions, BadCommandLinesAreRefusedWithAReason) {
    // Several entries differ from an accepted line in one point: "--autoplay 2" lacks --headless,
    // and the last server address is the accepted one plus a trailing slash.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--writable-dir"},
        {"--seconds", "soon"},
        {"--seconds", "-1"},
        {"--max-turns", "many"},
        {"--language", "../../etc"},
        {"--mode", "easy"},
        {"--mode", "pvp", "--server", "http://127.0.0.1:9000"},
        {"--autoplay", "2"},
        {"--headless", "--autoplay", "0"},
        {"--headless", "--autoplay", "2", "--hit-back"},
        {"--headless", "--gallery", "/tmp/g"},
        {"--server"},
        {"--server", "127.0.0.1:8080"},
        {"--server", "http://127.0.0.1:8080/"},
    };
    for (const auto& args : bad) {
        Options options;
        std::string error;
        EXPECT_FALSE(desktop::parseOptions(args, options, error)) << args.front();
        // Returning false is not enough: the reason must be filled in as well. The string is new
        // for each line, so an old message can't satisfy this.
        EXPECT_FALSE(error.empty()) << args.front();
    }
}

}  // namespace
