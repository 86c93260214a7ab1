/*
 * Gives the content tests a temporary directory, a database manager set to it with the test key,
 * and ways to look at the database file from outside the manager. The constructor only configures:
 * a test puts a file in place if it needs one and then calls initDatabase itself. The helper
 * connections open the same path as the manager, so they see only what it has committed. The
 * manager is one instance for the whole process, so the destructor destroys it to keep one test's
 * directory, key and connection from reaching the next.
 */
#include "tests/content/content_fixture.h"

#include <rapidjson/document.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "content/db/cipher.h"
#include "content/db/db_manager.h"
#include "content/db/db_worker1.h"
#include "content/db/statement.h"

namespace content_testing {

namespace {

zubrel::DBManager* configuredManager(const testing_support::TempDir& dir) {
    auto* manager = zubrel::DBManager::getInstance();
    manager->setDirectory(dir.path());
    manager->setDatabaseKey(kTestKey);
    return manager;
}

}  // namespace

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

DatabaseTest::DatabaseTest() {
    configuredManager(dir_);
}

void DatabaseTest::restartDatabase() {
    // Without this, getInstance would hand back the old manager with its open connection, and
    // nothing would be read again from the file.
    zubrel::DBManager::destroyInstance();
    configuredManager(dir_)->initDatabase();
}

DatabaseTest::~DatabaseTest() {
    zubrel::DBManager::destroyInstance();
    // Checked after the manager is gone, so that whatever it logs while closing is searched too.
    EXPECT_FALSE(log_.contains(kTestKey)) << "the database key reached the log";
}

std::string DatabaseTest::databasePath() const {
    // Joined without a separator, so dir_.path() has to end in one.
    return dir_.path() + zubrel::DBManager::kFileName;
}

void DatabaseTest::writeVersion1File() const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(databasePath().c_str(), &db,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    // The key has to be set before the first page is written.
    ASSERT_TRUE(zubrel::keyConnection(db, kTestKey));
    ASSERT_EQ(zubrel::DBWorker1::getInstance()->createDatabase(db), SQLITE_OK);
    sqlite3_close(db);
}

sqlite3* DatabaseTest::openSeparately(const char* key) const {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(databasePath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it still has to be
        // closed.
        sqlite3_close(db);
        return nullptr;
    }
    if (std::strlen(key) > 0 && !zubrel::keyConnection(db, key)) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

int DatabaseTest::queryInt(const std::string& sql) const {
    sqlite3* db = openSeparately();
    int value = -1;
    {
        zubrel::Statement query(db, sql);
        if (query.step() == SQLITE_ROW) {
            value = query.columnInt(0);
        }
    }
    // The block above ends the statement first, because sqlite3_close refuses with SQLITE_BUSY
    // while a statement is still open.
    sqlite3_close(db);
    return value;
}

void DatabaseTest::copyFixture(const std::string& name) const {
    const std::string source = std::string(ZUBREL_DB_FIXTURES) + name;
    ASSERT_TRUE(std::filesystem::exists(source)) << source;
    std::filesystem::copy_file(source, databasePath(),
                               std::filesystem::copy_options::overwrite_existing);
    // copy_file carries the permissions over, so a copy of a read-only fixture would refuse the
    // manager's writes.
    std::filesystem::permissions(databasePath(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    // SQLite finds a journal only by the database's own name plus this suffix, so the copy is
    // renamed along with the file.
    if (std::filesystem::exists(source + "-journal")) {
        std::filesystem::copy_file(source + "-journal", databasePath() + "-journal",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::permissions(databasePath() + "-journal",
                                     std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
    }
}

std::string DatabaseTest::gameKey() {
    rapidjson::Document config;
    config.Parse(fileBytes(ZUBREL_GAME_CONFIG).c_str());
    // The order matters: HasMember may be asked only of an object, and the index only for a member
    // that exists.
    if (!config.IsObject() || !config.HasMember("database_key") ||
        !config["database_key"].IsString()) {
        ADD_FAILURE() << "no database_key in " << ZUBREL_GAME_CONFIG;
        return {};
    }
    return config["database_key"].GetString();
}

}  // namespace content_testing
