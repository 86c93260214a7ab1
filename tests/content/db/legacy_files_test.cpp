// Players' existing files, written by the AES-128 codec of the game they have installed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/db/db_manager.h"
#include "content/db/statement.h"
#include "content/drink/drink.h"
#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "engine/base/clock.h"
#include "engine/resources/file_utils.h"
#include "engine/store/settings_store.h"
#include "tests/content/content_fixture.h"

namespace {

using content_testing::DatabaseTest;
using content_testing::fileBytes;
using zubrel::Drink;
using zubrel::GameState;

// Ten minutes before the stored energy_full_time, so the catch-up leaves the stored energy.
constexpr int64_t kBeforeEnergyIsFull = 1766400000 - 6000;

// Starts the game's persistence on copies of stored fixture files, with the configured key in
// place of the test key and with a clock that the test controls. A test copies its fixture first
// and then calls start().
class LegacyFileTest : public DatabaseTest {
  protected:
    void SetUp() override {
        // Set before any state is loaded, because the energy catch-up depends on the current time.
        engine::setClock(&clock_);
        engine::FileUtils::getInstance()->setWritablePath(dir_.path());
        engine::SettingsStore::getInstance()->reload();
        // The player's settings say their first start is long past.
        zubrel::settings::write(zubrel::settings::kInitDefault, true);
        zubrel::settings::write(zubrel::settings::kInitDefaultUserGid, true);
        // Replaces the key given by the base constructor. No connection is open yet, so the first
        // one already uses it.
        zubrel::DBManager::getInstance()->setDatabaseKey(gameKey());
    }

    void TearDown() override {
        GameState::destroyInstance();
        // The clock is a member of this fixture, so the engine must let go of it before the
        // fixture is destroyed.
        engine::setClock(nullptr);
    }

    // The start-up's persistence steps; the loaded state.
    GameState* start() {
        // The file has to be opened, and upgraded if it is old, before the state and then the
        // drinks are read from it.
        zubrel::DBManager::getInstance()->initDatabase();
        GameState* state = GameState::getInstance();
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(state->loadGameState());
        EXPECT_TRUE(Drink::initDrinks());
        return state;
    }

    // Does what queryInt does but with the configured key, since queryInt opens the file with the
    // test key. The result is -1 when there is no row.
    int queryWithGameKey(const std::string& sql) {
        sqlite3* db = openSeparately(gameKey().c_str());
        int value = -1;
        {
            zubrel::Statement query(db, sql);
            if (query.step() == SQLITE_ROW) {
                value = query.columnInt(0);
            }
        }
        sqlite3_close(db);
        return value;
    }

    engine::ManualClock clock_{kBeforeEnergyIsFull};
};

TEST_F(LegacyFileTest, Version2FileReadsBackEveryValueOfThePlayer) {
    copyFixture("legacy-v2.sqlite");

    GameState* state = start();

    EXPECT_EQ(zubrel::DBManager::getInstance()->getDatabaseVersion(), 2);
    EXPECT_EQ(zubrel::DBManager::getInstance()->whyProgressCannotBeSaved(), "");
    // A fresh file would give 60 coins and a best score of 0, so these values can only have come
    // from the player's file.
    EXPECT_EQ(state->getCoin(), 345);
    EXPECT_EQ(state->getPlayCount(), 9);
    EXPECT_EQ(state->getBestScore(), 17);
    EXPECT_EQ(state->getSkilledBestScore(), 4);
    EXPECT_EQ(state->getMasterBestScore(), 0);
    EXPECT_EQ(state->getPerfectBestScore(), 0);
    EXPECT_EQ(state->getTheDrink(), "cola");
    // The clock stands before the stored full time, so the catch-up has nothing to complete and
    // the stored count comes back.
    EXPECT_EQ(state->getEnergyCount(), 12);
    EXPECT_EQ(state->getEnergyFullTime(), 1766400000);
    EXPECT_EQ(state->getValue("state_num"), "0");
    EXPECT_EQ(state->getValue("now_day"), "0");
    // The two escaped bytes are one UTF-8 letter; the t after them is not a hex digit, so the
    // escape ends there.
    EXPECT_EQ(state->getCurrentUserInfo().name, "Mira \xC5\x8Ctsuka");
    EXPECT_EQ(state->getCurrentUserInfo().nationality, "JP");
    // The id is kept as text; as a number it would lose its leading zeros.
    EXPECT_EQ(state->getCurrentUserInfo().gid, "00004242");

    // 17 drinks in the regular sequence and 3 for Christmas.
    ASSERT_EQ(Drink::getAllDrinks().size(), 20U);
    EXPECT_EQ(Drink::getAllSeqDrinks().size(), 17U);
    EXPECT_EQ(Drink::getChristmasDrinks().size(), 3U);
    struct Owned {
        const char* name;
        int id;
        int count;
        int newTag;
    };
    // In a fresh file orange_juice is the one drink with a count above 0, so cola and soda show
    // that ownership was read from the fixture.
    for (const Owned& o :
         {Owned{"cola", 1, 1, 1}, Owned{"orange_juice", 3, 1, 0}, Owned{"soda", 4, 1, 0},
          Owned{"milk", 6, 0, 0}, Owned{"snow_man", 20, 0, 0}}) {
        const Drink* drink = Drink::getDrinkByNameKey(o.name);
        // Ends the test on an unknown name, before the pointer is used.
        ASSERT_NE(drink, nullptr) << o.name;
        EXPECT_EQ(drink->getId(), o.id) << o.name;
        EXPECT_EQ(drink->getCount(), o.count) << o.name;
        EXPECT_EQ(drink->getNewTag(), o.newTag) << o.name;
    }
    const Drink* soda = Drink::getDrinkByNameKey("soda");
    EXPECT_EQ(soda->getColorR(), 221);
    EXPECT_TRUE(soda->getHasBubble());
    EXPECT_EQ(soda->getPlace(), "beach");
    EXPECT_EQ(soda->getBgm(), "bgm_sea");
    EXPECT_FALSE(Drink::getDrinkByNameKey("champagne")->getBuyable());
    EXPECT_EQ(Drink::getDrinkByNameKey("hot_chocolate")->getPlace(), "christmas");
}

TEST_F(LegacyFileTest, Version2FileTakesWritesThatLastAcrossARestart) {
    copyFixture("legacy-v2.sqlite");
    GameState* state = start();

    state->saveCoin(346);
    Drink::getDrinkByNameKey("milk")->setCount(1);
    // setCount alone changes the object in memory; the count has to be saved to survive the
    // restart.
    EXPECT_TRUE(Drink::getDrinkByNameKey("milk")->save());
    GameState::destroyInstance();
    // Done by hand because restartDatabase would configure the test key, which does not open this
    // file.
    zubrel::DBManager::destroyInstance();
    zubrel::DBManager::getInstance()->setDirectory(dir_.path());
    zubrel::DBManager::getInstance()->setDatabaseKey(gameKey());
    state = start();

    EXPECT_EQ(state->getCoin(), 346);
    // Looked up again because start() has run initDrinks a second time, so the value comes from
    // the file and not from the object changed above.
    EXPECT_EQ(Drink::getDrinkByNameKey("milk")->getCount(), 1);
    EXPECT_EQ(state->getCurrentUserInfo().name, "Mira \xC5\x8Ctsuka");
}

TEST_F(LegacyFileTest, Version1FileIsUpgradedKeepingItsValues) {
    copyFixture("legacy-v1.sqlite");

    GameState* state = start();

    EXPECT_EQ(zubrel::DBManager::getInstance()->getDatabaseVersion(), 2);
    EXPECT_TRUE(log_.contains("update from v2 to v3"));
    EXPECT_FALSE(log_.contains("update database failed!"));
    EXPECT_EQ(state->getCoin(), 120);
    EXPECT_EQ(state->getBestScore(), 8);
    EXPECT_EQ(state->getTheDrink(), "orange_juice");
    // The upgrade adds this row with the value 0.
    EXPECT_EQ(state->getValue("play_count"), "0");
    // The version-1 drinks keep their ids and values; the newer ones follow them.
    ASSERT_EQ(Drink::getAllDrinks().size(), 20U);
    // The ids show three layers: 1 to 13 from version 1, ending with veg_juice, then the four
    // newer drinks up to sauce at 17, then the Christmas drinks from champagne at 18 to 20.
    EXPECT_EQ(Drink::getDrinkByNameKey("cola")->getId(), 1);
    EXPECT_TRUE(Drink::getDrinkByNameKey("cola")->getHasBubble());
    EXPECT_EQ(Drink::getDrinkByNameKey("orange_juice")->getId(), 5);
    EXPECT_EQ(Drink::getDrinkByNameKey("orange_juice")->getCount(), 1);
    EXPECT_EQ(Drink::getDrinkByNameKey("veg_juice")->getId(), 13);
    EXPECT_EQ(Drink::getDrinkByNameKey("sauce")->getId(), 17);
    EXPECT_EQ(Drink::getDrinkByNameKey("champagne")->getId(), 18);
    // count(new) skips nulls, so 20 means that the column exists and is filled in every row, those
    // of the Christmas drinks included.
    EXPECT_EQ(queryWithGameKey("SELECT count(new) FROM drink"), 20);

    // The new tag is stored now that the column exists.
    Drink::getDrinkByNameKey("soda")->setNew(1);
    EXPECT_TRUE(Drink::getDrinkByNameKey("soda")->save());
    // Read on a separate connection, so the 1 must have reached the database and not just the
    // object.
    EXPECT_EQ(queryWithGameKey("SELECT new FROM drink WHERE name_key = 'soda'"), 1);
}

TEST_F(LegacyFileTest, WrongKeyLeavesEachFileByteForByteUntouched) {
    for (const char* fixture : {"legacy-v2.sqlite", "legacy-v1.sqlite"}) {
        // Overwrites the file of the previous round, whose connection was closed by then.
        copyFixture(fixture);
        const std::string before = fileBytes(databasePath());
        // Cuts the configured key to its first 20 characters. The key has to be longer than that,
        // or the cut would change nothing and the file would open.
        zubrel::DBManager::getInstance()->setDatabaseKey(gameKey().substr(0, 20));
        // Without this, messages from the first fixture could satisfy the checks for the second.
        log_.clear();

        zubrel::DBManager::getInstance()->initDatabase();
        // Closed before the comparison, so that anything SQLite might still write on closing is
        // caught as well.
        zubrel::DBManager::getInstance()->closeDatabase();

        EXPECT_EQ(fileBytes(databasePath()), before) << fixture;
        EXPECT_TRUE(log_.contains("the database could not be read")) << fixture;
        EXPECT_FALSE(log_.contains("update")) << fixture;
        // The base destructor searches the log for the test key only, so the key used here needs a
        // check of its own.
        EXPECT_FALSE(log_.contains(gameKey().substr(0, 20))) << "the key reached the log";
        // Leaving the file alone is not enough: the manager must also give a reason why progress
        // will not be kept.
        EXPECT_NE(zubrel::DBManager::getInstance()->whyProgressCannotBeSaved(), "") << fixture;
    }
}

}  // namespace
