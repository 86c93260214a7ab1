/*
 * Checks that a database file opens only with the exact key and page format it was written with,
 * and that a file in the older format is still accepted. The CipherTest cases let the manager
 * create a file in SetUp and then examine it from outside, through connections with a chosen key
 * and format or as raw bytes. The older-scheme test does without the fixture: it makes its own
 * directory and file, and so has to configure and destroy the manager itself.
 */
#include "content/db/cipher.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "content/db/db_manager.h"
#include "content/db/db_worker2.h"
#include "content/db/keyed_connection.h"
#include "content/db/statement.h"
#include "content/game_state/state_table.h"
#include "tests/content/content_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using content_testing::DatabaseTest;
using zubrel::PageFormat;

class CipherTest : public DatabaseTest {
  protected:
    // The base constructor has already set the directory and key, so this creates a fresh file
    // whose seed rows include 60 coins.
    void SetUp() override { zubrel::DBManager::getInstance()->initDatabase(); }

    // Opens the file read-only with a key (none when null) and reads the coin row; empty when
    // it cannot be read.
    std::string coinsWith(const char* key, int keyLength, PageFormat format) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(databasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        if (key != nullptr) {
            // The explicit length lets a case pass only part of its key text, such as all but the
            // last byte.
            zubrel::keyConnection(db, std::string_view(key, static_cast<std::size_t>(keyLength)),
                                  format);
        }
        std::string coins;
        {
            zubrel::Statement query(db, "SELECT gs_value FROM game_state WHERE gs_key = 'coin'");
            // A file that cannot be decrypted gives no row here, so a wrong key or format ends as
            // an empty string and not as an error.
            if (query.step() == SQLITE_ROW) {
                coins = query.columnText(0);
            }
        }
        sqlite3_close(db);
        return coins;
    }

    // Reads from the start of the file and cuts off the front: from 16 and count 8 read 24 bytes
    // and return the last 8. A shorter file leaves zero bytes at the end.
    std::string headerBytes(std::size_t from, std::size_t count) {
        std::ifstream in(databasePath(), std::ios::binary);
        std::string bytes(from + count, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return bytes.substr(from);
    }
};

TEST_F(CipherTest, FileReadsOnlyWithTheSameKeyBytesAndTheAes128Cipher) {
    const char* key = content_testing::kTestKey;
    const int length = static_cast<int>(std::string(key).size());
    struct Case {
        const char* name;
        const char* key;
        int keyLength;
        PageFormat format;
        const char* coins;
    };
    // The first case shows that the file is readable at all; each later one departs from it in the
    // key or the format alone, so an empty result can be put down to that change.
    for (const Case& c : {
             Case{"same key, AES-128", key, length, PageFormat::aes128, "60"},
             Case{"another key", "another-key-for-tests", length, PageFormat::aes128, ""},
             Case{"the same text one byte shorter", key, length - 1, PageFormat::aes128, ""},
             Case{"the older AES-128 page-1 scheme", key, length, PageFormat::aes128Legacy1024, ""},
             Case{"the SQLCipher format", key, length, PageFormat::sqlcipherBuild, ""},
             Case{"no key: plain SQLite", nullptr, 0, PageFormat::aes128, ""},
         }) {
        EXPECT_EQ(coinsWith(c.key, c.keyLength, c.format), c.coins) << c.name;
    }
}

TEST_F(CipherTest, PageOneKeepsOnlyItsFormatBytesInPlainText) {
    // Page size 4096, write-ahead log (2, 2), no reserved bytes, payload fractions 64/32/32.
    EXPECT_EQ(headerBytes(16, 8), std::string("\x10\x00\x02\x02\x00\x40\x20\x20", 8));
    // The length of 16 takes in the zero byte that ends the text, as the magic string of an
    // unencrypted SQLite file does.
    EXPECT_NE(headerBytes(0, 16), std::string("SQLite format 3\0", 16));
}

TEST(OlderAes128SchemeTest, TinyFileWithSmallPagesIsReadOnTheSecondTry) {
    testing_support::TempDir dir;
    const std::string path = dir.path() + zubrel::DBManager::kFileName;
    sqlite3* old = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(path.c_str(), &old, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
        SQLITE_OK);
    ASSERT_TRUE(
        zubrel::keyConnection(old, content_testing::kTestKey, PageFormat::aes128Legacy1024));
    ASSERT_EQ(zubrel::DBWorker2::getInstance()->createDatabase(old), SQLITE_OK);
    sqlite3_close(old);
    // The first try alone does not read it.
    const zubrel::KeyedConnection first =
        zubrel::openKeyed(path, SQLITE_OPEN_READONLY, content_testing::kTestKey);
    // The same path and key read well here and fail on plainTry below, so openKeyed must have gone
    // on to another page format after the default one.
    ASSERT_NE(first.db, nullptr);
    EXPECT_EQ(first.firstRead, SQLITE_OK);
    sqlite3_close(first.db);
    sqlite3* plainTry = nullptr;
    sqlite3_open_v2(path.c_str(), &plainTry, SQLITE_OPEN_READONLY, nullptr);
    zubrel::keyConnection(plainTry, content_testing::kTestKey);
    // Keying alone need not touch the file; counting the schema rows forces page 1 to be read,
    // which is where a wrong format shows.
    EXPECT_NE(
        sqlite3_exec(plainTry, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(plainTry);

    zubrel::DBManager* manager = zubrel::DBManager::getInstance();
    manager->setDirectory(dir.path());
    manager->setDatabaseKey(content_testing::kTestKey);
    manager->initDatabase();
    EXPECT_EQ(manager->getDatabaseVersion(), 2);
    EXPECT_EQ(manager->whyProgressCannotBeSaved(), "");
    // A write as well as a read, so the older format is shown to be usable for saving and not just
    // for loading.
    EXPECT_TRUE(zubrel::storeStateValue(manager->getWritableDatabase(), "coin", "61"));
    // No fixture does this here, and it has to happen while dir is still in scope.
    zubrel::DBManager::destroyInstance();
}

}  // namespace
