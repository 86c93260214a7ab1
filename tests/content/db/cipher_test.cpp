#include "content/db/cipher.h"

#include <gtest/gtest.h>

#include <string>

#include "content/db/db_manager.h"
#include "content/db/statement.h"
#include "tests/content/content_fixture.h"

namespace {

using content_testing::DatabaseTest;

class CipherTest : public DatabaseTest {
  protected:
    void SetUp() override { zubrel::DBManager::getInstance()->initDatabase(); }

    // Opens the file with a key and extra settings and reads the coin row; empty on failure.
    std::string coinsWith(const char* key, const char* settings) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(databasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_key(db, key, static_cast<int>(std::string(key).size()));
        sqlite3_exec(db, settings, nullptr, nullptr, nullptr);
        std::string coins;
        {
            zubrel::Statement query(db, "SELECT gs_value FROM game_state WHERE gs_key = 'coin'");
            if (query.step() == SQLITE_ROW) {
                coins = query.columnText(0);
            }
        }
        sqlite3_close(db);
        return coins;
    }
};

TEST_F(CipherTest, FileIsReadableWithTheSameKeyAndPinnedSettingsOnly) {
    const char* pinned =
        "PRAGMA cipher_page_size = 1024; PRAGMA kdf_iter = 64000; PRAGMA cipher_use_hmac = ON;";
    struct Case {
        const char* name;
        const char* key;
        const char* settings;
        const char* coins;
    };
    for (const Case& c : {
             Case{"fresh connection, same key and settings", content_testing::kTestKey, pinned,
                  "60"},
             Case{"another key", "another-key", pinned, ""},
             Case{"another page size", content_testing::kTestKey, "PRAGMA cipher_page_size = 4096;",
                  ""},
             Case{"another iteration count", content_testing::kTestKey, "PRAGMA kdf_iter = 4000;",
                  ""},
             Case{"without HMAC", content_testing::kTestKey, "PRAGMA cipher_use_hmac = OFF;", ""},
         }) {
        EXPECT_EQ(coinsWith(c.key, c.settings), c.coins) << c.name;
    }
}

TEST_F(CipherTest, FileIsNotPlainSQLite) {
    sqlite3* plain = openSeparately("");
    ASSERT_NE(plain, nullptr);
    {
        zubrel::Statement query(plain, "SELECT count(*) FROM game_state");
        EXPECT_FALSE(query.ok());
    }
    sqlite3_close(plain);
}

}  // namespace
