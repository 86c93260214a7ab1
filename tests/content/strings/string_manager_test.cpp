/*
 * Runs string and font loading against small JSON files in a temporary directory, with the
 * process-wide singletons rebuilt for each test. The usual path is the one start-up takes: a
 * device tag picks a language code, the code picks a string file, and the font follows from the
 * code. State passes from one simulated run to the next through the settings file alone, which is
 * how the tests tell a stored choice from a fresh one. The last two tests need no fixture and
 * check the tag mapping and the language list directly.
 */
#include "content/strings/string_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/game_state/settings_keys.h"
#include "content/strings/device_language.h"
#include "content/strings/font_manager.h"
#include "content/strings/languages.h"
#include "engine/resources/file_utils.h"
#include "engine/store/settings_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using zubrel::FontManager;
using zubrel::StringManager;

class StringManagerTest : public ::testing::Test {
  protected:
    // Only the English file has win_times, so a test that reads it in another language sees the
    // fallback at work. The settings are reloaded last, once the writable path points into this
    // test's directory.
    void SetUp() override {
        dir_.write("res/string/string_en.json",
                   R"([{"key":"play","value":"Play"},{"key":"win_times","value":"Wins: %s"}])");
        dir_.write("res/string/string_ge.json", R"([{"key":"play","value":"Spielen"}])");
        dir_.write("res/string/string_ja.json", R"([{"key":"play","value":"プレイ"}])");
        dir_.write("res/string/string_ko.json", R"([{"key":"play","value":"플레이"}])");
        auto& files = *engine::FileUtils::getInstance();
        files.setWritablePath(dir_.path() + "writable/");
        files.setSearchPaths({dir_.path() + "res/"});
        engine::SettingsStore::getInstance()->reload();
    }

    void TearDown() override {
        StringManager::destroyInstance();
        FontManager::destroyInstance();
    }

    // Start-up's language steps for a device set to the tag.
    StringManager* startOn(const char* deviceTag) {
        StringManager* strings = StringManager::getInstance();
        // The language has to be settled first, because both the string file and the font are
        // picked by it.
        strings->chooseFirstLanguage(deviceTag);
        strings->loadStrings();
        FontManager::getInstance()->setFontName();
        return strings;
    }

    // A new process: only what the settings file holds survives.
    StringManager* restartOn(const char* deviceTag) {
        // Destroys both singletons, so a StringManager pointer from an earlier startOn must not be
        // used after this call.
        TearDown();
        engine::SettingsStore::getInstance()->reload();
        return startOn(deviceTag);
    }

    testing_support::TempDir dir_;
    testing_support::LogCapture log_;
};

TEST_F(StringManagerTest, FirstStartOnGermanPicksGermanStringsAndFont) {
    StringManager* strings = startOn("de-DE");

    EXPECT_EQ(strings->getLanguage(), "ge");
    EXPECT_TRUE(log_.contains("json file name=string/string_ge.json"));
    EXPECT_EQ(strings->getString("play"), "Spielen");
    EXPECT_EQ(FontManager::getInstance()->getFontName(), "font/NotoSans-Bold.ttf");
    EXPECT_EQ(zubrel::settings::read(zubrel::settings::kLanguage), "ge");
}

TEST_F(StringManagerTest, StoredLanguageOutlivesADeviceChange) {
    // There is no Dutch interface, so English is chosen and stored. The restart on a Japanese
    // device must then read "en" back instead of choosing "ja".
    startOn("nl-NL");
    EXPECT_EQ(StringManager::getInstance()->getLanguage(), "en");

    StringManager* strings = restartOn("ja-JP");

    EXPECT_EQ(strings->getLanguage(), "en");
    EXPECT_EQ(strings->getString("play"), "Play");
}

TEST_F(StringManagerTest, SwitchingLanguageChangesStringsAndFontAtOnce) {
    StringManager* strings = startOn("ja");
    EXPECT_EQ(strings->getString("play"), "プレイ");
    EXPECT_EQ(FontManager::getInstance()->getFontName(), "font/GenShinGothicMonospace.ttf");

    // A switch takes four steps: set the code, store it, load its table, refresh the font. The
    // restart on a "ja" device at the end shows that "ko" reached the settings file.
    strings->setLanguage("ko");
    strings->saveLanguage();
    ASSERT_TRUE(strings->loadStrings());
    FontManager::getInstance()->setFontName();

    EXPECT_EQ(strings->getString("play"), "플레이");
    EXPECT_EQ(FontManager::getInstance()->getFontName(), "font/UnDinaru.ttf");
    EXPECT_EQ(restartOn("ja")->getLanguage(), "ko");
}

TEST_F(StringManagerTest, LaterDuplicateWinsAndMissingKeysAreEmpty) {
    // The numeric key, the bare string and the entry without a value must not make the whole load
    // fail. "new" has no value and reads as empty, just like a key that is absent.
    dir_.write("res/string/string_fr.json",
               R"([{"key":"ok","value":"D'accord"},{"key":"ok","value":"OK"},)"
               R"({"key":7,"value":"skipped"},"stray",{"key":"new"}])");
    StringManager* strings = StringManager::getInstance();
    strings->setLanguage("fr");

    ASSERT_TRUE(strings->loadStrings());

    EXPECT_EQ(strings->getString("ok"), "OK");
    EXPECT_EQ(strings->getString("new"), "");
    EXPECT_EQ(strings->getString("no_such_key"), "");
}

TEST_F(StringManagerTest, MissingFileKeepsTheTableAndADamagedOneIsLoggedAndFallsBackToEnglish) {
    StringManager* strings = startOn("en");
    ASSERT_EQ(strings->getString("play"), "Play");

    // SetUp writes no Italian file, so this first load finds nothing and the English table stays
    // in place.
    strings->setLanguage("it");
    EXPECT_FALSE(strings->loadStrings());
    EXPECT_EQ(strings->getString("play"), "Play");

    // In order: an array that is never closed, an empty file, an object where an array is
    // expected, and 100000 nested arrays, deep enough to exhaust the stack of a parser that
    // recurses without a limit.
    const std::string damagedFiles[] = {R"([{"key":"play","value":"Gioca"})", "",
                                        R"({"key":"play","value":"Gioca"})",
                                        std::string(100000, '[')};
    for (const std::string& damaged : damagedFiles) {
        dir_.write("res/string/string_it.json", damaged);
        // A fresh capture for each file, so that the message logged for an earlier one cannot
        // satisfy the check below.
        const testing_support::LogCapture log;
        EXPECT_FALSE(strings->loadStrings());
        EXPECT_EQ(strings->getString("play"), "Play");
        EXPECT_EQ(strings->getString("win_times"), "Wins: %s");
        EXPECT_TRUE(log.contains("string/string_it.json is damaged")) << log.text();
    }
}

TEST_F(StringManagerTest, KeysALanguageLacksComeFromEnglish) {
    StringManager* strings = startOn("de");

    EXPECT_EQ(strings->getString("play"), "Spielen");
    EXPECT_EQ(strings->getString("win_times"), "Wins: %s");
}

TEST_F(StringManagerTest, AnEmptyOrUnknownStoredLanguageIsChosenAgainAndRewritten) {
    // The stored values are unusable in different ways: empty, unknown, shaped like a path, in the
    // wrong case, and a code that is no language. Each time the device tag decides, as "klingon"
    // on de-AT gives "ge".
    const struct {
        const char* stored;
        const char* device;
        const char* chosen;
    } cases[] = {
        {"", "ko-KR", "ko"}, {"klingon", "de-AT", "ge"}, {"../x", "nl-NL", "en"},
        {"EN", "", "en"},    {"no_lan", "ja", "ja"},
    };
    for (const auto& c : cases) {
        zubrel::settings::write(zubrel::settings::kLanguage, c.stored);
        // restartOn reloads the store from its file, so the bad value has to be written out before
        // that.
        zubrel::settings::flush();
        StringManager* strings = restartOn(c.device);

        EXPECT_EQ(strings->getLanguage(), c.chosen) << c.stored;
        EXPECT_FALSE(strings->getString("play").empty()) << c.stored;
        EXPECT_FALSE(FontManager::getInstance()->getFontName().empty()) << c.stored;
        // Reloading first makes the next check read the file and not a value still held in memory.
        engine::SettingsStore::getInstance()->reload();
        EXPECT_EQ(zubrel::settings::read(zubrel::settings::kLanguage), c.chosen) << c.stored;
    }
}

TEST_F(StringManagerTest, OnlyTheGamesOwnCodesNameAFile) {
    // Written to the very path that results from putting the code between "string_" and ".json",
    // so that the load is refused because of the code and not for want of a file.
    dir_.write("res/string/string_../../writable/x.json", R"([{"key":"play","value":"no"}])");
    StringManager* strings = startOn("en");
    strings->setLanguage("../../writable/x");

    EXPECT_FALSE(strings->loadStrings());
    EXPECT_EQ(strings->getString("play"), "Play");
}

TEST_F(StringManagerTest, FontStaysForACodeWithoutOne) {
    startOn("th");
    EXPECT_EQ(FontManager::getInstance()->getFontName(), "font/Cloud-Bold.otf");
    // "no_lan" has no font of its own, so setFontName must leave the Thai one in place.
    StringManager::getInstance()->setLanguage("no_lan");
    FontManager::getInstance()->setFontName();
    EXPECT_EQ(FontManager::getInstance()->getFontName(), "font/Cloud-Bold.otf");
}

TEST(DeviceLanguage, EveryInterfaceLanguageIsReachableAndTheRestIsEnglish) {
    struct Case {
        const char* tag;
        const char* code;
    };
    // Chinese is split by script or region: Hans and CN give "zh", while Hant, TW and HK give
    // "tzh". Separators may be "-" or "_", case does not matter for "TR", and several codes differ
    // from the standard ones, such as "ge" for de and "sp" for es.
    for (const Case& c : {Case{"zh-Hans-CN", "zh"}, Case{"zh_CN", "zh"},  Case{"zh-Hant", "tzh"},
                          Case{"zh-TW", "tzh"},     Case{"zh_HK", "tzh"}, Case{"fr-CA", "fr"},
                          Case{"it", "it"},         Case{"de-AT", "ge"},  Case{"es-MX", "sp"},
                          Case{"ru", "ru"},         Case{"ko-KR", "ko"},  Case{"ja", "ja"},
                          Case{"pt-BR", "po"},      Case{"ar-EG", "ar"},  Case{"th", "th"},
                          Case{"pl-PL", "pl"},      Case{"TR", "tr"},     Case{"en-GB", "en"},
                          Case{"nl-NL", "en"},      Case{"hu", "en"},     Case{"", "en"}}) {
        EXPECT_EQ(zubrel::interfaceLanguageFor(c.tag), c.code) << c.tag;
    }
}

TEST(LanguageList, RowsNameEachCodeOnce) {
    EXPECT_EQ(zubrel::languageDisplayNames[1], "Deutsch");
    EXPECT_EQ(zubrel::languageDisplayNames[12], "العربية العربية");
    EXPECT_EQ(zubrel::languageDisplayCodes[8], "tzh");
    // Compared as sets, so the display order is free to differ from that of kLanguageCodes.
    const std::set<std::string_view> rows(zubrel::languageDisplayCodes.begin(),
                                          zubrel::languageDisplayCodes.end());
    const std::set<std::string_view> codes(zubrel::kLanguageCodes.begin(),
                                           zubrel::kLanguageCodes.end());
    EXPECT_EQ(rows, codes);
    EXPECT_EQ(rows.size(), 15U);
}

}  // namespace
