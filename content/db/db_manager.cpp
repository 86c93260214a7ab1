#include "content/db/db_manager.h"

#include <filesystem>
#include <system_error>

#include "content/db/cipher.h"
#include "content/db/db_worker2.h"
#include "content/db/statement.h"
#include "engine/app/process_slot.h"
#include "engine/base/log.h"
#include "engine/config/configuration.h"
#include "engine/resources/file_utils.h"
#include "protocol/decimal_text.h"

namespace zubrel {

using Slot = engine::ProcessSlot<DBManager>;

namespace {

// Opens and keys a connection; null (nothing left open) on failure.
sqlite3* openKeyed(const std::string& path, int flags, const std::string& key) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    if (!keyConnection(db, key)) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

}  // namespace

DBManager* DBManager::getInstance() {
    return Slot::getOrCreate([] { return new DBManager(); });
}

void DBManager::destroyInstance() {
    Slot::reset();
}

DBManager::~DBManager() {
    closeDatabase();
}

void DBManager::configureFromEngine() {
    setDirectory(engine::FileUtils::getInstance()->getWritablePath());
    setDatabaseKey(engine::Configuration::getInstance()->getString("database_key"));
}

void DBManager::setDirectory(std::string directory) {
    closeDatabase();
    directory_ = std::move(directory);
}

void DBManager::setDatabaseKey(std::string key) {
    closeDatabase();
    key_ = std::move(key);
}

std::string DBManager::getDatabasePath() const {
    return directory_ + kFileName;
}

void DBManager::initDatabase() {
    const std::string path = getDatabasePath();
    engine::log("db file filepath:%s", path.c_str());
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        if (getDatabaseVersion() == 1) {
            updateDatabase(1, kCurrentVersion);
            if (getDatabaseVersion() != kCurrentVersion) {
                engine::log("update database failed!");
            }
        }
        return;
    }
    if (!createDatabase()) {
        // Whatever the attempt left behind is removed so the next start begins from scratch.
        std::filesystem::remove(path, error);
    }
}

sqlite3* DBManager::getWritableDatabase() {
    if (db_ == nullptr) {
        db_ = openKeyed(getDatabasePath(), SQLITE_OPEN_READWRITE, key_);
    }
    return db_;
}

int DBManager::getDatabaseVersion() {
    Statement query(getWritableDatabase(),
                    "SELECT * FROM game_state WHERE gs_key LIKE 'db_version';");
    if (!query.ok() || query.step() != SQLITE_ROW) {
        return 0;
    }
    return parseDecimal(query.columnText(2));
}

bool DBManager::createDatabase() {
    sqlite3* db = openKeyed(getDatabasePath(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, key_);
    if (db == nullptr) {
        engine::log("open fail");
        return false;
    }
    const int rc = DBWorker2::getInstance()->createDatabase(db);
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

void DBManager::updateDatabase(int fromVersion, [[maybe_unused]] int toVersion) {
    int version = fromVersion;
    if (version == 1) {
        if (DBWorker2::getInstance()->updateDatabase(getWritableDatabase()) != SQLITE_OK) {
            return;
        }
        version = 2;
    }
    if (version == 2) {
        engine::log("update from v2 to v3");
    }
}

void DBManager::closeDatabase() {
    if (db_ != nullptr && sqlite3_close(db_) == SQLITE_OK) {
        db_ = nullptr;
    }
}

}  // namespace zubrel
