/*
 * Takes GameState through simulated process starts and checks what it keeps in the game_state
 * table, in the settings and in its own cache. start loads the instance from the open database;
 * restart destroys it, reopens the database, reloads the settings and loads again, so whatever is
 * still there was really stored. The clock, the file paths, the settings and the database must be
 * ready before the first getInstance, because that call already tries to write the first-start
 * rows. Some tests change rows through a separate connection, to tell the cached values from the
 * stored ones.
 */
#include "content/game_state/game_state.h"

#include <gtest/gtest.h>

#include <string>

#include "content/db/db_manager.h"
#include "content/game_state/settings_keys.h"
#include "engine/base/clock.h"
#include "engine/resources/file_utils.h"
#include "engine/store/settings_store.h"
#include "tests/content/content_fixture.h"

namespace {

using content_testing::DatabaseTest;
using zubrel::GameState;

// Maps each country code to a name and a flag picture. US has to be among them, as it is the entry
// that unknown codes fall back to.
constexpr const char* kCountries = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>CN</key><dict><key>name</key><string>China</string><key>nationalFlag</key><string>flag/cn.png</string></dict>
  <key>DE</key><dict><key>name</key><string>Germany</string><key>nationalFlag</key><string>flag/de.png</string></dict>
  <key>US</key><dict><key>name</key><string>United States</string><key>nationalFlag</key><string>flag/us.png</string></dict>
</dict></plist>
)";

class GameStateTest : public DatabaseTest {
  protected:
    void SetUp() override {
        engine::setClock(&clock_);
        auto& files = *engine::FileUtils::getInstance();
        files.setWritablePath(dir_.path());
        // Written below res/, which becomes the search path, so the table is found as
        // texture/country.plist.
        dir_.write("res/texture/country.plist", kCountries);
        files.setSearchPaths({dir_.path() + "res/"});
        // The settings are read again only after the writable path has changed, so that they come
        // from this test's folder.
        engine::SettingsStore::getInstance()->reload();
        zubrel::DBManager::getInstance()->initDatabase();
    }

    void TearDown() override {
        GameState::destroyInstance();
        // clock_ is a member of the fixture, so the global pointer to it must be cleared before
        // the fixture goes.
        engine::setClock(nullptr);
    }

    // A process start as the start-up runs it: database, game state, load.
    GameState* start() {
        GameState::getInstance()->loadGameState();
        return GameState::getInstance();
    }

    // Ends the process (only flushed settings survive) and starts a new one.
    GameState* restart() {
        // The instance goes first, so that nothing cached can answer for the values read from the
        // reopened file.
        GameState::destroyInstance();
        restartDatabase();
        engine::SettingsStore::getInstance()->reload();
        return start();
    }

    void execSeparately(const std::string& sql) {
        sqlite3* db = openSeparately();
        // A failed ASSERT leaves only this helper; the calling test goes on and is marked as
        // failed.
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    }

    int rowsOf(const std::string& key) {
        return queryInt("SELECT count(*) FROM game_state WHERE gs_key = '" + key + "'");
    }

    // Stands still unless a test moves it, which lets times in seconds be checked exactly.
    engine::ManualClock clock_{1700000000};
};

TEST_F(GameStateTest, FreshInstallWritesTheFirstStartRowsOnce) {
    GameState* state = start();

    EXPECT_EQ(state->getValue("user_name"), "tovin");
    EXPECT_EQ(state->getValue("user_nationality"), "CN");
    EXPECT_EQ(state->getValue("user_gid"), "00000001");
    EXPECT_EQ(state->getCurrentUserInfo().name, "tovin");
    EXPECT_EQ(state->getCurrentUserInfo().gid, "00000001");
    EXPECT_EQ(state->getEnergyCount(), 20);
    EXPECT_EQ(state->getCoin(), 60);
    EXPECT_EQ(state->getTheDrink(), "orange_juice");
    EXPECT_EQ(zubrel::settings::read(zubrel::settings::kFirstRewardCount), 3);
    EXPECT_TRUE(zubrel::settings::read(zubrel::settings::kInitDefault));
    EXPECT_TRUE(zubrel::settings::read(zubrel::settings::kInitDefaultUserGid));

    // The table allows several rows for one key, so a second start that wrote the defaults again
    // would show as a count of 2.
    restart();
    for (const char* key : {"user_name", "user_nationality", "user_gid"}) {
        EXPECT_EQ(rowsOf(key), 1) << key;
    }
}

TEST_F(GameStateTest, FirstStartWithoutADatabaseTriesAgainNextTime) {
    zubrel::DBManager::getInstance()->setDatabaseKey("not-the-key");
    // getInstance alone is enough to attempt the first-start inserts; no load is needed for the
    // failure to be logged.
    GameState::getInstance();
    EXPECT_TRUE(log_.contains("exec fail:"));
    // The flags may be set only after the rows are written. Set too early, they would keep the
    // next start from trying again.
    EXPECT_FALSE(zubrel::settings::read(zubrel::settings::kInitDefault));
    EXPECT_FALSE(zubrel::settings::read(zubrel::settings::kInitDefaultUserGid));

    GameState* state = restart();

    EXPECT_EQ(state->getValue("user_name"), "tovin");
    EXPECT_EQ(rowsOf("user_gid"), 1);
    EXPECT_TRUE(zubrel::settings::read(zubrel::settings::kInitDefault));
}

TEST_F(GameStateTest, EnergyCatchesUpAtLoad) {
    start();  // the first-start defaults are behind us
    struct Case {
        // Counted from the clock's present time; zero or a negative number means that the energy
        // should be full already.
        int energy;
        int fullInSeconds;
        int expected;
    };
    // One unit takes 300 seconds and 20 is full, so the result is 20 less the remaining time in
    // units, rounded up: 900 s gives 17, 301 s gives 18, 300 s gives 19. 19 * 300 s gives 1, even
    // below the stored 12. One second more would give 0, and then the stored 12 stays. Stored
    // values of 20 or above are not touched.
    for (const Case& c : {Case{12, 900, 17}, Case{12, 301, 18}, Case{12, 300, 19}, Case{12, 1, 19},
                          Case{12, 0, 20}, Case{12, -1, 20}, Case{12, 19 * 300, 1},
                          Case{12, 19 * 300 + 1, 12}, Case{20, 900, 20}, Case{25, -100, 25}}) {
        GameState::destroyInstance();
        const int fullTime = static_cast<int>(clock_.unixSeconds()) + c.fullInSeconds;
        // Both keys are deleted first, so that each has exactly one row and the load cannot pick
        // up an older one.
        execSeparately(
            "DELETE FROM game_state WHERE gs_key IN ('energy', 'energy_full_time');"
            "INSERT INTO game_state(gs_key, gs_value) VALUES('energy', '" +
            std::to_string(c.energy) + "'), ('energy_full_time', '" + std::to_string(fullTime) +
            "');");
        restartDatabase();

        EXPECT_EQ(start()->getEnergyCount(), c.expected)
            << c.energy << " energy, full in " << c.fullInSeconds << " s";
        // Loading must also write the result back, not only show it.
        EXPECT_EQ(queryInt("SELECT gs_value FROM game_state WHERE gs_key = 'energy'"), c.expected);
    }
}

TEST_F(GameStateTest, TextsWithQuotesAreStoredAsTheyAre) {
    // Pasted into SQL as it is, this name would close the text and drop the table, so the test
    // passes only if the value is kept apart from the statement.
    const std::string name = R"(O'Brien "Bob"'); DROP TABLE game_state; --)";
    start()->setUserName(name);
    EXPECT_EQ(GameState::getInstance()->getCurrentUserInfo().name, name);

    // Before this the name could come from the cache; after the restart it must come from the
    // file.
    GameState* state = restart();

    EXPECT_EQ(state->getValue("user_name"), name);
    EXPECT_EQ(state->getCurrentUserInfo().name, name);
}

TEST_F(GameStateTest, ValueOfAKeyWithoutARowSurvivesARestart) {
    GameState* state = start();
    ASSERT_EQ(rowsOf("skilled_best_score"), 0);
    // With no row to change, the first save has to insert one and the second has to update it,
    // which leaves a single row holding 42.
    state->saveSkilledBestScore(41);
    state->saveSkilledBestScore(42);

    state = restart();

    EXPECT_EQ(state->getSkilledBestScore(), 42);
    EXPECT_EQ(rowsOf("skilled_best_score"), 1);
}

TEST_F(GameStateTest, SaveChangesEveryRowOfTheKey) {
    GameState* state = start();
    // insertValueIntoDB adds a row without looking for an existing one, which gives the key its
    // duplicate.
    state->insertValueIntoDB("user_name", "tovin");
    ASSERT_EQ(rowsOf("user_name"), 2);

    state->setUserName("Mira");

    // If the save changed only one of the two rows, a later load could return the old name.
    EXPECT_EQ(queryInt("SELECT count(*) FROM game_state WHERE gs_key = 'user_name' AND "
                       "gs_value = 'Mira'"),
              2);
}

TEST_F(GameStateTest, FailedWriteKeepsTheCachedValue) {
    GameState* state = start();
    zubrel::DBManager::getInstance()->setDatabaseKey("not-the-key");

    // Neither the update nor the insert can reach the database, so the cache must stay at 60, or
    // the game would show coins that were never stored.
    state->saveCoin(999);
    state->insertValueIntoDB("coin", "5");

    EXPECT_EQ(state->getCoin(), 60);
    EXPECT_TRUE(log_.contains("exec fail:"));
}

TEST_F(GameStateTest, SecondLoadChangesNothing) {
    GameState* state = start();
    state->setCurrentKeyboardLevel(2);
    // Changes the row behind the instance's back: a load that read the table again would turn the
    // coins from 60 into 5.
    execSeparately("UPDATE game_state SET gs_value = '5' WHERE gs_key = 'coin';");

    EXPECT_TRUE(state->loadGameState());

    EXPECT_EQ(state->getCoin(), 60);
    EXPECT_EQ(state->getCurrentKeyboardLevel(), 2);
}

TEST_F(GameStateTest, CountryLookupsIgnoreCaseAndFallBackToUS) {
    GameState* state = start();
    EXPECT_EQ(state->getCountryName("de"), "Germany");
    EXPECT_EQ(state->getCountryName("DE"), "Germany");
    EXPECT_EQ(state->getCountryFlag("cn"), "flag/cn.png");
    // Codes missing from the table, the empty one included, give the US entry.
    EXPECT_EQ(state->getCountryName("zz"), "United States");
    EXPECT_EQ(state->getCountryFlag(""), "flag/us.png");

    EXPECT_EQ(state->getCurrentCountryCode(), "US") << "no host answer";
    // The first function answers for the device id and the second for the country, whose
    // lower-case code comes back in capitals.
    state->setHostQueries({[] { return std::string("dev-1"); }, [] { return std::string("de"); }});
    EXPECT_EQ(state->getCurrentCountryCode(), "DE");
    EXPECT_EQ(state->getUid(), "dev-1");
    // The id query is left empty here. XK is not in the table, so the code itself falls back to
    // US.
    state->setHostQueries({{}, [] { return std::string("XK"); }});
    EXPECT_EQ(state->getCurrentCountryCode(), "US");
}

TEST_F(GameStateTest, MissingCountryTableGivesEmptyTexts) {
    // The path is changed before the start, so that this instance does not find the table. Without
    // it there is no US entry to fall back to either.
    engine::FileUtils::getInstance()->setSearchPaths({dir_.path() + "elsewhere/"});
    GameState* state = start();
    EXPECT_EQ(state->getCountryName("DE"), "");
    EXPECT_EQ(state->getCountryFlag("US"), "");
}

TEST_F(GameStateTest, VideoRewardWaitsSixtySeconds) {
    GameState* state = start();
    zubrel::settings::write(zubrel::settings::kRewardTime, static_cast<int>(clock_.unixSeconds()));
    struct Case {
        int after;
        bool available;
        int wait;
    };
    // The reward needs more than 60 seconds: at exactly 60 the wait already shows 0, but it
    // becomes available only at 61.
    for (const Case& c :
         {Case{0, false, 60}, Case{30, false, 30}, Case{60, false, 0}, Case{61, true, 0}}) {
        engine::ManualClock at(1700000000 + c.after);
        engine::setClock(&at);
        EXPECT_EQ(state->getRewardState(), c.available) << c.after << " s later";
        EXPECT_EQ(state->getRewardTime(), c.wait) << c.after << " s later";
        // at ends with this round, so the fixture's clock is put back before the global pointer
        // would dangle.
        engine::setClock(&clock_);
    }
}

TEST_F(GameStateTest, CoverStateIsLogged) {
    GameState* state = start();
    state->setHighLevelCoverState(true);
    // Reading the state writes its own log line, so this call must come before the check for the
    // getter's text.
    EXPECT_TRUE(state->getHighLevelCoverState());
    EXPECT_TRUE(log_.contains("GameState::setHighLevelCoverState=1"));
    EXPECT_TRUE(log_.contains("GameState::getHighLevelCoverState=1"));
}

class UpgradedGameStateTest : public GameStateTest {
  protected:
    void SetUp() override {
        // The old file must be there before the base SetUp opens the database; otherwise a new one
        // would be created and nothing upgraded.
        writeVersion1File();
        GameStateTest::SetUp();
    }
};

TEST_F(UpgradedGameStateTest, PlayCountSurvivesARestart) {
    start()->savePlayCount(7);
    EXPECT_EQ(restart()->getPlayCount(), 7);
    // Exactly one row shows that the save and the restart did not add a second one to the upgraded
    // file.
    EXPECT_EQ(rowsOf("play_count"), 1);
}

}  // namespace
