// Files of the SQLCipher build of this game are converted to the AES-128 format once.
#include "content/db/sqlcipher_migration.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "content/db/cipher.h"
#include "content/db/db_manager.h"
#include "content/db/statement.h"
#include "tests/content/content_fixture.h"
#include "tests/content/killed_child.h"

namespace {

using content_testing::ChildEnd;
using content_testing::DatabaseTest;
using zubrel::DBManager;
using zubrel::PageFormat;

// The checks read the file through connections of their own, not through DBManager, so they see
// what the disk holds rather than what the manager has in memory.
class SqlcipherMigrationTest : public DatabaseTest {
  protected:
    // A text value of the file read in the format; empty when it cannot be read.
    std::string valueIn(PageFormat format, const std::string& sql) const {
        // No result code is checked: in the wrong format the query gives no row and the value
        // stays empty. Asking in both formats therefore tells which one the file has.
        sqlite3* db = nullptr;
        sqlite3_open_v2(databasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        zubrel::keyConnection(db, content_testing::kTestKey, format);
        std::string value;
        {
            // The inner block destroys the Statement before sqlite3_close, which refuses with
            // SQLITE_BUSY while a prepared statement is still open.
            zubrel::Statement query(db, sql);
            if (query.step() == SQLITE_ROW) {
                value = query.columnText(0);
            }
        }
        sqlite3_close(db);
        return value;
    }

    // The key goes into the SQL text unescaped, so pass plain literals without quotes.
    std::string stored(const char* key) const {
        return valueIn(PageFormat::aes128,
                       std::string("SELECT gs_value FROM game_state WHERE gs_key = '") + key + "'");
    }

    // The player's values the SQLCipher fixtures hold, read in the game's format.
    void expectThePlayersData(const std::string& when) const {
        EXPECT_EQ(stored("coin"), "345") << when;
        EXPECT_EQ(stored("best_score"), "17") << when;
        EXPECT_EQ(stored("user_name"), "Mira \xC5\x8Ctsuka") << when;
        // Compared as text, so a conversion that turned the value into a number and lost the
        // leading zeros would show.
        EXPECT_EQ(stored("user_gid"), "00004242") << when;
        EXPECT_EQ(valueIn(PageFormat::aes128, "SELECT count FROM drink WHERE name_key = 'cola'"),
                  "1")
            << when;
        // 17 is the count before the seasonal drinks: Drink::initDrinks adds those, and only
        // initDatabase runs here.
        EXPECT_EQ(valueIn(PageFormat::aes128, "SELECT count(*) FROM drink"), "17") << when;
        EXPECT_EQ(valueIn(PageFormat::aes128, "PRAGMA integrity_check"), "ok") << when;
    }

    // A journal beside the main file counts as a leftover too, because SQLite could take it for an
    // unfinished write at the next open.
    bool leftovers() const {
        for (const char* suffix : {"-converting", "-converting-journal", "-journal"}) {
            if (std::filesystem::exists(databasePath() + suffix)) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(SqlcipherMigrationTest, FileIsConvertedOnceWithEveryRow) {
    copyFixture("sqlcipher-v2.sqlite");
    // Proves that the fixture cannot be read in the AES-128 format yet; otherwise the checks after
    // the start could pass without any conversion.
    ASSERT_EQ(stored("coin"), "");

    DBManager::getInstance()->initDatabase();

    EXPECT_TRUE(log_.contains("database converted from the SQLCipher format to AES-128"));
    EXPECT_EQ(DBManager::getInstance()->getDatabaseVersion(), 2);
    EXPECT_EQ(DBManager::getInstance()->whyProgressCannotBeSaved(), "");
    DBManager::getInstance()->closeDatabase();
    expectThePlayersData("after the conversion");
    // The old format must no longer open the file, which shows that it was replaced and not just
    // read.
    EXPECT_EQ(valueIn(PageFormat::sqlcipherBuild, "SELECT count(*) FROM drink"), "");
    EXPECT_FALSE(leftovers());

    // Clearing the log leaves only the second start's lines, where a repeated conversion would log
    // "converted" again.
    log_.clear();
    restartDatabase();
    EXPECT_FALSE(log_.contains("converted"));
    EXPECT_EQ(DBManager::getInstance()->getDatabaseVersion(), 2);
}

TEST_F(SqlcipherMigrationTest, WriteLeftByAKilledProcessIsRolledBackBeforeTheCopy) {
    // The fixture's main file holds an uncommitted coin value and table, with the hot journal
    // that undoes them beside it.
    copyFixture("sqlcipher-hot.sqlite");
    // Without the journal beside the file SQLite has nothing to roll back, and the test would not
    // reach its case.
    ASSERT_TRUE(std::filesystem::exists(databasePath() + "-journal"));

    DBManager::getInstance()->initDatabase();
    DBManager::getInstance()->closeDatabase();

    expectThePlayersData("after converting a file with a hot journal");
    // "0" and not an empty text: the query ran and found no such table, while a failed read would
    // give "".
    EXPECT_EQ(valueIn(PageFormat::aes128, "SELECT count(*) FROM sqlite_master WHERE name = 'junk'"),
              "0");
    EXPECT_FALSE(leftovers());
}

TEST_F(SqlcipherMigrationTest, OtherFilesAreNotSqlcipherOnesAndStayAsTheyWere) {
    DBManager::getInstance()->initDatabase();
    DBManager::getInstance()->closeDatabase();
    // The bytes are taken after the close, from a database that initDatabase has just made in the
    // game's own format.
    const std::string before = content_testing::fileBytes(databasePath());

    EXPECT_EQ(zubrel::migrateFromSqlcipher(databasePath(), content_testing::kTestKey),
              zubrel::MigrationResult::notSqlcipher);
    EXPECT_EQ(content_testing::fileBytes(databasePath()), before);
}

TEST_F(SqlcipherMigrationTest, KilledConversionAlwaysLeavesAReadableDatabaseWithThePlayersData) {
    // How long a whole conversion takes here, so that kills fall all over it.
    copyFixture("sqlcipher-hot.sqlite");
    const auto started = std::chrono::steady_clock::now();
    DBManager::getInstance()->initDatabase();
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    // Every run begins without a manager in this process; the loop's own destroyInstance restores
    // that state after each check.
    DBManager::destroyInstance();

    std::mt19937 random(20170101);
    // The range goes a fifth past the measured time: if a conversion took 50000 microseconds,
    // delays run from 0 to 60000, so some children finish before their kill comes.
    std::uniform_int_distribution<long> delay(0, took.count() * 6 / 5);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    int killed = 0;
    int runs = 0;
    // At least 20 runs however slow the machine is, then more until 8 seconds have passed or 60
    // runs are done.
    while (runs < 20 || (std::chrono::steady_clock::now() < deadline && runs < 60)) {
        // Puts the unconverted file and its hot journal back, since the run before left a
        // converted database.
        std::filesystem::remove(databasePath());
        copyFixture("sqlcipher-hot.sqlite");
        const std::string dir = dir_.path();
        const ChildEnd end = content_testing::runAndKill(
            [dir] {
                DBManager* manager = DBManager::getInstance();
                manager->setDirectory(dir);
                manager->setDatabaseKey(content_testing::kTestKey);
                manager->initDatabase();
            },
            std::chrono::microseconds(delay(random)));
        ASSERT_NE(end, ChildEnd::failed);
        killed += end == ChildEnd::killed ? 1 : 0;
        ++runs;

        // The next start finds one database, converted now or before, with all the data.
        restartDatabase();
        ASSERT_EQ(DBManager::getInstance()->whyProgressCannotBeSaved(), "") << "run " << runs;
        DBManager::destroyInstance();
        expectThePlayersData("after run " + std::to_string(runs));
        // The helper uses EXPECT, which does not stop the test; this ends the loop at the first
        // run with damaged data.
        ASSERT_FALSE(HasFailure());
    }
    // Integer division: after 20 runs the limit is 6, so at least 7 children must have been killed
    // midway.
    EXPECT_GT(killed, runs / 3) << "too few runs were killed before they ended";
}

}  // namespace
