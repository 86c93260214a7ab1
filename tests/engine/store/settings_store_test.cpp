/*
 * Checks the path of a setting from memory to settings.json and back. Setters change memory, flush
 * writes the file, and reload replaces memory with what the file holds, so a value set but not
 * flushed is lost on reload. Some tests go round that loop; others put damaged bytes in the file
 * or block the write, then look at the values read, the log and the files left in the folder.
 */
#include "engine/store/settings_store.h"

#include <filesystem>
#include <limits>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/resources/file_utils.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::SettingsStore;

// The store is one object that outlives each test, so SetUp first points it at this test's new
// folder and then reloads; in the other order it would load from the previous folder.
class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setWritablePath(dir_.path());
        store().reload();
    }
    static SettingsStore& store() { return *SettingsStore::getInstance(); }
    std::string filePath() const { return dir_.path() + "settings.json"; }

    testing_support::TempDir dir_;
};

TEST_F(SettingsStoreTest, AMissingFileGivesEachReadSiteItsOwnDefault) {
    const testing_support::LogCapture log;
    store().reload();
    // The default belongs to the call and must not be stored by it: the same key gives true here
    // and false on the next line.
    EXPECT_TRUE(store().getBoolForKey("isFirstInitUserInfo", true));
    EXPECT_FALSE(store().getBoolForKey("isFirstInitUserInfo", false));
    EXPECT_EQ(store().getIntegerForKey("rate_status", 7), 7);
    EXPECT_EQ(store().getStringForKey("language", "en"), "en");
    EXPECT_TRUE(log.lines().empty()) << log.text();
}

TEST_F(SettingsStoreTest, ReadsSeeWritesAtOnceAndFlushedValuesSurviveAReload) {
    store().setBoolForKey("audio_enabled", false);
    // The smallest int, written as a subtraction because 2147483648 does not fit an int literal.
    store().setIntegerForKey("LastBonusTime", -2147483647 - 1);
    store().setFloatForKey("volume", 0.1F);
    store().setDoubleForKey("ratio", 2.0);
    // Holds a quote, a backslash and a newline, which JSON must escape, and a three-byte UTF-8
    // character.
    store().setStringForKey("language", "zh \"\\\n\xe4\xb8\xad");
    EXPECT_FALSE(store().getBoolForKey("audio_enabled", true));
    EXPECT_EQ(store().getStringForKey("language"), "zh \"\\\n\xe4\xb8\xad");

    ASSERT_TRUE(store().flush());
    store().setIntegerForKey("unflushed", 1);
    store().reload();

    EXPECT_FALSE(store().getBoolForKey("audio_enabled", true));
    EXPECT_EQ(store().getIntegerForKey("LastBonusTime"), -2147483647 - 1);
    // Compared exactly, so the text in the file must carry enough digits to bring back the same
    // float.
    EXPECT_EQ(store().getFloatForKey("volume"), 0.1F);
    EXPECT_EQ(store().getDoubleForKey("ratio"), 2.0);
    EXPECT_EQ(store().getStringForKey("language"), "zh \"\\\n\xe4\xb8\xad");
    EXPECT_EQ(store().getIntegerForKey("unflushed", -1), -1);
}

TEST_F(SettingsStoreTest, NumbersConvertButTextNeverStandsInForANumber) {
    store().setIntegerForKey("count", 3);
    store().setDoubleForKey("real", 2.75);
    store().setStringForKey("text", "12");
    EXPECT_TRUE(store().getBoolForKey("count"));
    // Reals are cut, not rounded: 2.75 gives 2, where rounding would give 3.
    EXPECT_EQ(store().getIntegerForKey("real"), 2);
    EXPECT_EQ(store().getIntegerForKey("text", -1), -1);
    EXPECT_EQ(store().getStringForKey("count", "none"), "none");
}

TEST_F(SettingsStoreTest, NonFiniteRealsAreRefusedSoTheFileStaysReadable) {
    store().setDoubleForKey("x", 1.5);
    // JSON has no form for infinity or NaN. A refused write leaves the key as it was: x stays 1.5,
    // and y, never set, falls back to its default.
    store().setDoubleForKey("x", std::numeric_limits<double>::infinity());
    store().setFloatForKey("y", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(store().flush());
    store().reload();
    EXPECT_EQ(store().getDoubleForKey("x"), 1.5);
    EXPECT_EQ(store().getDoubleForKey("y", -1), -1);
}

TEST_F(SettingsStoreTest, ACorruptFileIsReportedOnceAndReplacedOnTheNextFlush) {
    const char* corrupt[] = {
        "{\"language\": \"de\", \"rate",  // truncated
        "[1, 2]",                         // not an object
        "{\"a\": [1]}",                   // a type the store never writes
        "{\"a\": 1.8e308}",               // a number no file could hold again
        "",
    };
    for (const char* text : corrupt) {
        dir_.write("settings.json", text);
        const testing_support::LogCapture log;
        store().reload();
        // The truncated text has a complete "language" pair, yet "de" must not come through: a
        // damaged file is dropped whole.
        EXPECT_EQ(store().getStringForKey("language", "en"), "en") << text;
        EXPECT_EQ(log.lines().size(), 1U) << text << "\n" << log.text();
        EXPECT_TRUE(log.contains("settings.json")) << log.text();

        store().setIntegerForKey("rate_status", 1);
        ASSERT_TRUE(store().flush());
        store().reload();
        EXPECT_EQ(store().getIntegerForKey("rate_status"), 1) << text;
    }
}

// Every damaged file the store ever met, by content.
std::multiset<std::string> filesKeptAside(const std::string& directory) {
    // A multiset, so two kept files with equal bytes count as two.
    std::multiset<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.path().filename().string().rfind("settings.json.damaged-", 0) == 0) {
            kept.insert(engine::FileUtils::getInstance()->getStringFromFile(entry.path().string()));
        }
    }
    return kept;
}

TEST_F(SettingsStoreTest, ADamagedFileIsKeptAsideWithItsBytesAndNeverOverwritten) {
    const std::string first = "{\"language\": \"de\", \"LastBonusTime\": 17";
    // Brackets nested 100000 deep: the parser must report this as damage without running out of
    // stack.
    const std::string second(100000, '[');
    dir_.write("settings.json", first);
    const testing_support::LogCapture log;
    store().reload();
    EXPECT_TRUE(log.contains("kept as " + dir_.path() + "settings.json.damaged-")) << log.text();
    EXPECT_FALSE(std::filesystem::exists(filePath()));
    // A second damage within the same second keeps both.
    dir_.write("settings.json", second);
    store().reload();

    EXPECT_EQ(filesKeptAside(dir_.path()), (std::multiset<std::string>{first, second}));
    EXPECT_EQ(store().getStringForKey("language", "none"), "none");
    store().setBoolForKey("InitDefault", true);
    ASSERT_TRUE(store().flush());
    // The flush writes a new settings.json and must leave both kept files in place.
    EXPECT_EQ(filesKeptAside(dir_.path()).size(), 2U);
}

TEST_F(SettingsStoreTest, AFailedFlushKeepsTheOldFileAndTheValuesInMemory) {
    store().setStringForKey("language", "fr");
    ASSERT_TRUE(store().flush());
    // A directory where the temp file should go makes the write fail.
    std::filesystem::create_directory(filePath() + ".tmp");

    store().setStringForKey("language", "it");
    const testing_support::LogCapture log;
    EXPECT_FALSE(store().flush());
    EXPECT_TRUE(log.contains("settings.json.tmp")) << log.text();
    EXPECT_EQ(store().getStringForKey("language"), "it");
    // Memory still held "it"; reloading shows that the file kept "fr" from the last good flush.
    store().reload();
    EXPECT_EQ(store().getStringForKey("language"), "fr");
}

}  // namespace
