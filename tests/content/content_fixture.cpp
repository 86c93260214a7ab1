#include "tests/content/content_fixture.h"

#include <atomic>
#include <cstring>

#include <unistd.h>

#include "content/db/cipher.h"
#include "content/db/db_manager.h"
#include "content/db/statement.h"

namespace content_testing {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("zubrel-content-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

namespace {

zubrel::DBManager* configuredManager(const TempDir& dir) {
    auto* manager = zubrel::DBManager::getInstance();
    manager->setDirectory(dir.withSeparator());
    manager->setDatabaseKey(kTestKey);
    return manager;
}

}  // namespace

DatabaseTest::DatabaseTest() {
    configuredManager(dir_);
}

void DatabaseTest::restartDatabase() {
    zubrel::DBManager::destroyInstance();
    configuredManager(dir_)->initDatabase();
}

DatabaseTest::~DatabaseTest() {
    zubrel::DBManager::destroyInstance();
    EXPECT_FALSE(log_.contains(kTestKey)) << "the database key reached the log";
}

std::string DatabaseTest::databasePath() const {
    return dir_.withSeparator() + zubrel::DBManager::kFileName;
}

sqlite3* DatabaseTest::openSeparately(const char* key) const {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(databasePath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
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
    sqlite3_close(db);
    return value;
}

}  // namespace content_testing
