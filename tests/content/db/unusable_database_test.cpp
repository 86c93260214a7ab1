// A database or data folder that cannot be used: the start says why once, and deletes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <utility>

#include "content/db/cipher.h"
#include "content/db/db_manager.h"
#include "tests/content/content_fixture.h"

namespace {

using content_testing::DatabaseTest;
using content_testing::fileBytes;
using zubrel::DBManager;

class UnusableDatabaseTest : public DatabaseTest {
  protected:
    // Counts the lines instead of looking for one, because the tests demand exactly one report per
    // start and a repeated one must fail.
    int linesSayingSo() const {
        return static_cast<int>(
            std::count_if(log_.lines().begin(), log_.lines().end(), [](const std::string& line) {
                return line.find("progress cannot be saved this time") != std::string::npos;
            }));
    }

    // Writes a database with another key.
    void databaseWithKey(const std::string& key) {
        // The key has to be set before initDatabase creates the file. The test key comes back
        // last, so that the next start meets a file written with a different one.
        DBManager::getInstance()->setDatabaseKey(key);
        DBManager::getInstance()->initDatabase();
        DBManager::getInstance()->closeDatabase();
        DBManager::getInstance()->setDatabaseKey(content_testing::kTestKey);
    }
};

TEST_F(UnusableDatabaseTest, DamagedOrForeignFileIsReportedOnceAndKept) {
    enum class Kind { cutShort, randomBytes, plainSqlite, anotherKey, emptyDatabase };
    std::mt19937 random(7);
    std::string noise(12288, '\0');
    // Each 32-bit random number is cut down to one char; the fixed seed makes the same noise in
    // every run.
    std::generate(noise.begin(), noise.end(), [&random] { return static_cast<char>(random()); });
    for (const auto& [name, kind] :
         {std::pair{"cut short", Kind::cutShort}, std::pair{"random bytes", Kind::randomBytes},
          std::pair{"plain SQLite", Kind::plainSqlite}, std::pair{"another key", Kind::anotherKey},
          std::pair{"empty database", Kind::emptyDatabase}}) {
        // Each kind starts without the file of the kind before; remove only returns false when
        // there is none.
        std::filesystem::remove(databasePath());
        switch (kind) {
            case Kind::cutShort:
                copyFixture("legacy-v2.sqlite");
                // SQLite page sizes are powers of two from 512 up, and 5000 is a multiple of none
                // of them, so the file ends in the middle of a page.
                std::filesystem::resize_file(databasePath(), 5000);
                break;
            case Kind::randomBytes:
                dir_.write(DBManager::kFileName, noise);
                break;
            // This connection is never keyed, so the file is ordinary SQLite. It even has a
            // game_state table, so the table name alone cannot make it pass.
            case Kind::plainSqlite: {
                sqlite3* db = nullptr;
                sqlite3_open_v2(databasePath().c_str(), &db,
                                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
                sqlite3_exec(db, "CREATE TABLE game_state(id INTEGER PRIMARY KEY, gs_key TEXT);",
                             nullptr, nullptr, nullptr);
                sqlite3_close(db);
                break;
            }
            case Kind::anotherKey:
                databaseWithKey("another-key-for-tests");
                break;
            case Kind::emptyDatabase: {
                // Our key and format, but not one table.
                sqlite3* db = nullptr;
                sqlite3_open_v2(databasePath().c_str(), &db,
                                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
                zubrel::keyConnection(db, content_testing::kTestKey);
                // SQLite writes nothing to a new file until the first change. Setting the version
                // forces the header out; without it the file would have no bytes and the check
                // below would stop the test.
                sqlite3_exec(db, "PRAGMA user_version = 1;", nullptr, nullptr, nullptr);
                sqlite3_close(db);
                break;
            }
        }
        const std::string before = fileBytes(databasePath());
        ASSERT_FALSE(before.empty()) << name;
        // Drops what the preparation logged, since making the file with another key starts the
        // database too.
        log_.clear();

        restartDatabase();
        // Closed before the bytes are compared, so that a late write would show. The reason must
        // still be there after the close.
        DBManager::getInstance()->closeDatabase();

        EXPECT_NE(DBManager::getInstance()->whyProgressCannotBeSaved(), "") << name;
        EXPECT_EQ(linesSayingSo(), 1) << name << "\n" << log_.text();
        EXPECT_EQ(fileBytes(databasePath()), before) << name;
    }
}

TEST_F(UnusableDatabaseTest, FolderThatCannotHoldFilesIsReportedOnce) {
    // A path through a plain file is not a folder, for any user.
    dir_.write("plain-file", "x");
    // One folder does not exist and the other leads through a file. Both end in a slash, the form
    // in which dir_.path() is joined with names here.
    for (const std::string& folder : {dir_.path() + "missing/", dir_.path() + "plain-file/"}) {
        log_.clear();
        DBManager::getInstance()->setDirectory(folder);

        DBManager::getInstance()->initDatabase();

        const std::string why = DBManager::getInstance()->whyProgressCannotBeSaved();
        // The reason must name the folder, so that the reader of the message knows which place
        // failed.
        EXPECT_NE(why.find(folder), std::string::npos) << why;
        EXPECT_EQ(linesSayingSo(), 1) << folder;
        EXPECT_EQ(fileBytes(dir_.path() + "plain-file"), "x");
    }
}

// Covers both ways to a usable database: the first start creates the file and the restart opens
// the existing one.
TEST_F(UnusableDatabaseTest, UsableDatabaseGivesNoReason) {
    DBManager::getInstance()->initDatabase();
    EXPECT_EQ(DBManager::getInstance()->whyProgressCannotBeSaved(), "");
    restartDatabase();
    EXPECT_EQ(DBManager::getInstance()->whyProgressCannotBeSaved(), "");
    EXPECT_EQ(linesSayingSo(), 0);
}

}  // namespace
