/*
 * Checks what the database manager does with each state its file can be in: missing, current,
 * version 1, written with another key, or impossible to create. A test puts the file in that
 * state, calls initDatabase and judges the outcome by the version the manager reports, by the log
 * and by the file itself, read on a separate connection or compared byte for byte. The manager is
 * a shared instance that the fixture configures, so a test that changes its key or directory does
 * so before the call it examines.
 */
#include "content/db/db_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "content/db/cipher.h"
#include "content/db/statement.h"
#include "engine/config/configuration.h"
#include "engine/resources/file_utils.h"
#include "tests/content/content_fixture.h"

namespace {

using content_testing::DatabaseTest;
using content_testing::fileBytes;
using zubrel::DBManager;

// Rows of a two-column text query on a separate connection.
std::vector<std::pair<std::string, std::string>> rows(sqlite3* db, const char* sql) {
    std::vector<std::pair<std::string, std::string>> result;
    zubrel::Statement query(db, sql);
    // An error ends the loop just as the last row does, so a failed query gives an empty or
    // shortened list. Integer columns come back as text, which is why ids are compared as strings.
    while (query.step() == SQLITE_ROW) {
        result.emplace_back(query.columnText(0), query.columnText(1));
    }
    return result;
}

class DBManagerTest : public DatabaseTest {
  protected:
    DBManager* manager() { return DBManager::getInstance(); }
};

TEST_F(DBManagerTest, FirstStartCreatesTheCurrentSchemaAndSeedRows) {
    manager()->initDatabase();

    EXPECT_TRUE(log_.contains("db file filepath:" + databasePath()));
    EXPECT_EQ(manager()->getDatabaseVersion(), 2);

    sqlite3* db = openSeparately();
    ASSERT_NE(db, nullptr);
    const std::vector<std::pair<std::string, std::string>> state{
        {"db_version", "2"}, {"coin", "60"},     {"play_count", "0"}, {"the_drink", "orange_juice"},
        {"best_score", "0"}, {"state_num", "0"}, {"now_day", "0"}};
    // Ordering by id checks the order in which the seed rows were numbered as well as their
    // values.
    EXPECT_EQ(rows(db, "SELECT gs_key, gs_value FROM game_state ORDER BY id"), state);

    const auto drinks = rows(db, "SELECT id, name_key FROM drink ORDER BY id");
    // Stops the test here, since front, back and the index below need a list of sufficient length.
    ASSERT_EQ(drinks.size(), 17U);
    EXPECT_EQ(drinks.front(), (std::pair<std::string, std::string>{"1", "cola"}));
    EXPECT_EQ(drinks[2], (std::pair<std::string, std::string>{"3", "orange_juice"}));
    EXPECT_EQ(drinks.back(), (std::pair<std::string, std::string>{"17", "sauce"}));
    // The player starts with orange juice only, and it is the one drink not for sale.
    EXPECT_EQ(rows(db, "SELECT name_key, buyable FROM drink WHERE count > 0"),
              (std::vector<std::pair<std::string, std::string>>{{"orange_juice", "0"}}));
    EXPECT_EQ(rows(db, "SELECT name_key, new FROM drink WHERE buyable = 0"),
              (std::vector<std::pair<std::string, std::string>>{{"orange_juice", "0"}}));
    // The helper reads just two columns, so SQL joins the three colours into one text and the
    // place and music into another.
    EXPECT_EQ(rows(db,
                   "SELECT color_r || ',' || color_g || ',' || color_b, place || '/' || bgm "
                   "FROM drink WHERE name_key = 'soda'"),
              (std::vector<std::pair<std::string, std::string>>{{"221,255,255", "beach/bgm_sea"}}));
    sqlite3_close(db);
}

TEST_F(DBManagerTest, CurrentFileRunsNothingButTheVersionQuery) {
    manager()->initDatabase();
    manager()->closeDatabase();

    std::vector<std::string> statements;
    // Opens the connection before the call under test. The trace belongs to this one connection,
    // so initDatabase must go on using it for its query to be recorded.
    sqlite3* shared = manager()->getWritableDatabase();
    ASSERT_NE(shared, nullptr);
    sqlite3_trace_v2(
        shared, SQLITE_TRACE_STMT,
        [](unsigned, void* context, void* stmt, void*) {
            // For this event SQLite passes the prepared statement as the third argument. The
            // callback cannot capture anything, so the list reaches it through the context
            // pointer.
            static_cast<std::vector<std::string>*>(context)->push_back(
                sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
            return 0;
        },
        &statements);
    // Taken with the connection already open, so the comparison covers nothing but the second
    // initDatabase.
    const std::string before = fileBytes(databasePath());

    manager()->initDatabase();

    EXPECT_EQ(
        statements,
        (std::vector<std::string>{"SELECT * FROM game_state WHERE gs_key LIKE 'db_version';"}));
    EXPECT_EQ(fileBytes(databasePath()), before);
    EXPECT_FALSE(log_.contains("update from v2 to v3"));
}

TEST_F(DBManagerTest, Version1FileIsBroughtToTheCurrentLayout) {
    writeVersion1File();

    manager()->initDatabase();

    EXPECT_EQ(manager()->getDatabaseVersion(), 2);
    // This is the message logged by the upgrade that ends at version 2, whatever numbers it names.
    EXPECT_TRUE(log_.contains("update from v2 to v3"));
    EXPECT_FALSE(log_.contains("update database failed!"));
    // The old rows keep their ids and values; the four newer drinks follow them.
    EXPECT_EQ(queryInt("SELECT count(*) FROM drink"), 17);
    EXPECT_EQ(queryInt("SELECT has_bubble FROM drink WHERE name_key = 'cola'"), 1);
    // An upgraded file is numbered differently from a fresh one, where orange_juice has id 3. Code
    // that looks drinks up by a fixed id would therefore go wrong on one of the two.
    EXPECT_EQ(queryInt("SELECT id FROM drink WHERE name_key = 'orange_juice'"), 5);
    EXPECT_EQ(queryInt("SELECT id FROM drink WHERE name_key = 'sauce'"), 17);
    // Shows that the new column was added and that all 13 old and 4 added rows hold 0, not null.
    EXPECT_EQ(queryInt("SELECT count(*) FROM drink WHERE new = 0"), 17);
    for (const char* key : {"play_count", "state_num", "now_day"}) {
        // A count of exactly 1 fails for a missing row, a doubled row and a value other than 0
        // alike.
        EXPECT_EQ(queryInt(std::string("SELECT count(*) FROM game_state WHERE gs_value = '0' AND "
                                       "gs_key = '") +
                           key + "'"),
                  1)
            << key;
    }

    // A second start finds a current file and changes nothing.
    log_.clear();
    // The log was emptied first, because the message from the first start would still be found.
    manager()->initDatabase();
    EXPECT_FALSE(log_.contains("update from v2 to v3"));
    EXPECT_EQ(queryInt("SELECT count(*) FROM drink"), 17);
}

TEST_F(DBManagerTest, FailedUpgradeLeavesTheVersion1FileAsItWas) {
    writeVersion1File();
    sqlite3* db = openSeparately();
    // A trigger is stored in the file, so it also refuses the drinks that the manager's own
    // connection tries to insert during the upgrade.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON drink "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the manager starts, so that this connection cannot hold a lock and become the
    // cause of the failure.
    sqlite3_close(db);

    manager()->initDatabase();

    EXPECT_EQ(manager()->getDatabaseVersion(), 1);
    EXPECT_TRUE(log_.contains("update database failed!"));
    EXPECT_FALSE(log_.contains("update from v2 to v3"));
    // 13 is the version-1 count; 17 would mean that the newer drinks had got in.
    EXPECT_EQ(queryInt("SELECT count(*) FROM drink"), 13);
    // No `new` column: the query does not even prepare.
    EXPECT_EQ(queryInt("SELECT count(new) FROM drink"), -1);
    // Version 1 has four rows and a fresh current file seven, so an upgrade that was only partly
    // undone would show here.
    EXPECT_EQ(queryInt("SELECT count(*) FROM game_state"), 4);
}

TEST_F(DBManagerTest, FileWithAnotherKeyReadsVersion0AndIsLeftAlone) {
    manager()->setDatabaseKey("a-different-key");
    manager()->initDatabase();
    manager()->setDatabaseKey(content_testing::kTestKey);
    // Drops the connection opened with the other key, so that the next initDatabase has to open
    // the file with the test key.
    manager()->closeDatabase();
    const std::string before = fileBytes(databasePath());
    // Two unreadable files would also compare as equal, so the first reading must have found
    // something.
    ASSERT_FALSE(before.empty());

    manager()->initDatabase();

    EXPECT_EQ(manager()->getDatabaseVersion(), 0);
    EXPECT_EQ(fileBytes(databasePath()), before);
    // The bare word matches the messages of a finished and of a failed upgrade, so neither was
    // logged.
    EXPECT_FALSE(log_.contains("update"));
}

TEST_F(DBManagerTest, CloseThenReopenRekeys) {
    manager()->initDatabase();
    ASSERT_NE(manager()->getWritableDatabase(), nullptr);

    manager()->closeDatabase();
    sqlite3* reopened = manager()->getWritableDatabase();

    // The new handle may lie at the address of the closed one, so comparing it with the old
    // pointer would prove nothing; reading version 2 through it does.
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(manager()->getDatabaseVersion(), 2);
    // Asking again while the connection is open returns the same handle and does not open a second
    // one.
    EXPECT_EQ(manager()->getWritableDatabase(), reopened);
}

TEST_F(DBManagerTest, MissingFileGivesNoConnectionUntilItExists) {
    EXPECT_EQ(manager()->getWritableDatabase(), nullptr);
    EXPECT_EQ(manager()->getDatabaseVersion(), 0);
    // Asking for a connection must not leave an empty file behind; creating one is left to
    // initDatabase.
    EXPECT_FALSE(std::filesystem::exists(databasePath()));

    manager()->initDatabase();
    EXPECT_NE(manager()->getWritableDatabase(), nullptr);
}

TEST_F(DBManagerTest, CreationThatCannotOpenLeavesNoFile) {
    // SQLite creates a missing file but not a missing directory, so opening fails here.
    manager()->setDirectory(dir_.path() + "missing/");

    manager()->initDatabase();

    EXPECT_TRUE(log_.contains("open fail"));
    // Spelled out because databasePath() still names the file in the fixture's own directory.
    EXPECT_FALSE(std::filesystem::exists(dir_.path() + "missing/zubrel.sqlite"));
}

TEST_F(DBManagerTest, WithoutAKeyNothingIsWrittenInPlainText) {
    manager()->setDatabaseKey("");

    manager()->initDatabase();

    EXPECT_TRUE(log_.contains("database key is not configured"));
    EXPECT_FALSE(std::filesystem::exists(databasePath()));
}

TEST_F(DBManagerTest, EngineGivesTheDirectoryAndConfigurationTheKey) {
    dir_.write("config.json", R"({"database_key": "fixture-key-for-tests"})");
    // The other keys keep their defaults; only the key matters here.
    engine::Configuration::getInstance()->load(dir_.path() + "config.json");
    // Given without a final slash, while the path expected below has one, so configureFromEngine
    // has to supply it.
    engine::FileUtils::getInstance()->setWritablePath(dir_.path() + "writable");
    // Overwrites the key set by the fixture, so that the right one can come only from the
    // configuration.
    manager()->setDatabaseKey("");

    manager()->configureFromEngine();
    manager()->initDatabase();

    EXPECT_EQ(manager()->getDatabasePath(), dir_.path() + "writable/zubrel.sqlite");
    sqlite3* db = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(manager()->getDatabasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
        SQLITE_OK);
    // The file lies in a subdirectory that openSeparately does not look in, so it is opened and
    // keyed by hand. The key is the same text as in config.json, so a readable count shows that
    // the configured key was used.
    ASSERT_TRUE(zubrel::keyConnection(db, content_testing::kTestKey));
    {
        zubrel::Statement query(db, "SELECT count(*) FROM drink");
        ASSERT_EQ(query.step(), SQLITE_ROW);
        EXPECT_EQ(query.columnInt(0), 17);
    }
    sqlite3_close(db);
}

}  // namespace
